#include "platform/foundation/group_container.hpp"

#include <cstdlib>
#include <string>

namespace foundation {
namespace {

// Environment values that are set, not empty and absolute; the XDG rules ignore
// relative data homes.
std::optional<std::filesystem::path> absoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> dataHome() {
  if (auto xdg = absoluteEnvironmentPath("XDG_DATA_HOME")) return xdg;
  if (auto home = absoluteEnvironmentPath("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

}  // namespace

bool isSafePathComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> containerURL(std::string_view groupIdentifier) {
  if (!isSafePathComponent(groupIdentifier)) return std::nullopt;
  auto home = dataHome();
  if (!home) return std::nullopt;
  return *home / "group-containers" / std::string(groupIdentifier);
}

}  // namespace foundation
