#include "platform/foundation/group_container.hpp"

#include "platform/foundation/environment_path.hpp"
#include <string>

namespace foundation {
namespace {

std::optional<std::filesystem::path> dataHome() {
  if (auto xdg = absolutePathFromEnvironment("XDG_DATA_HOME")) return xdg;
  if (auto home = absolutePathFromEnvironment("HOME")) return *home / ".local" / "share";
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
