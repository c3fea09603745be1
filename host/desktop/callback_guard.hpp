// One guard around every toolkit callback of the desktop host: an exception is reported
// the way the picture host reports a failed round, and never unwinds through the
// toolkit's C frames (which would end the process).
//
//   static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer data) {
//     return host::desktop::guarded(std::cerr, "Das Widget konnte nicht gezeichnet werden", TRUE, [&] { …; return TRUE; });
//   }
#pragma once

#include <ostream>
#include <string_view>
#include <type_traits>

#include "host/failure.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host::desktop {

/// Runs `work`; when it throws, writes the failure to `err` and returns `fallback`.
template <typename Result, typename Work>
Result guarded(std::ostream& err, std::string_view doing, Result fallback, Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    try {
      err << foundation::terminalSafe(failureInFlight(doing).message) << '\n' << std::flush;
    } catch (...) {  // nothing left to say it with
    }
    return fallback;
  }
}

/// For callbacks without a result.
template <typename Work>
void guarded(std::ostream& err, std::string_view doing, Work&& work) noexcept {
  guarded(err, doing, 0, [&] {
    work();
    return 0;
  });
}

}  // namespace host::desktop
