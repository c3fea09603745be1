#include "host/desktop/desktop_trace.hpp"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace host::desktop {

bool traceWanted() {
  static const bool wanted = [] {
    const char* value = std::getenv("VELLOQUIN_WIDGETS_TRACE");
    return value && *value;
  }();
  return wanted;
}

void trace(std::ostream& out, std::string_view who, std::string_view what) {
  if (!traceWanted()) return;
  // One write per line, so no other writer's text lands inside it.
  const std::string line = fmt::format("Verlauf: {}: {}\n", who, what);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.flush();
}

}  // namespace host::desktop
