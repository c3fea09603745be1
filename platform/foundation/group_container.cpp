#include "platform/foundation/group_container.hpp"

#include "platform/foundation/environment_path.hpp"
#include <string>
#include <utility>

namespace foundation {
namespace {

std::optional<std::filesystem::path>& redirectedContainer() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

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
  if (const auto& redirected = redirectedContainer()) return *redirected;
  auto home = dataHome();
  if (!home) return std::nullopt;
  return *home / "group-containers" / std::string(groupIdentifier);
}

}  // namespace foundation

namespace foundation {

ContainerRedirect::ContainerRedirect(std::filesystem::path folder)
    : previous_(std::exchange(redirectedContainer(), std::move(folder))) {}

ContainerRedirect::~ContainerRedirect() { redirectedContainer() = std::move(previous_); }

}  // namespace foundation
