#include "platform/foundation/group_container.hpp"

#include "platform/foundation/environment_path.hpp"
#include <mutex>
#include <string>
#include <utility>

namespace foundation {
namespace {

// A host's worker thread looks containers up while the main thread may set or end a
// redirect: every lookup copies the answer under this lock, so no thread ever reads a
// path another one is replacing or freeing.
std::mutex redirectMutex;

std::optional<std::filesystem::path>& redirectedContainer() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::optional<std::filesystem::path> currentRedirect() {
  const std::lock_guard lock(redirectMutex);
  return redirectedContainer();
}

std::optional<std::filesystem::path> exchangeRedirect(std::optional<std::filesystem::path> folder) {
  const std::lock_guard lock(redirectMutex);
  return std::exchange(redirectedContainer(), std::move(folder));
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
  if (auto redirected = currentRedirect()) return redirected;
  auto home = dataHome();
  if (!home) return std::nullopt;
  return *home / "group-containers" / std::string(groupIdentifier);
}

}  // namespace foundation

namespace foundation {

ContainerRedirect::ContainerRedirect(std::filesystem::path folder)
    : previous_(exchangeRedirect(std::move(folder))) {}

ContainerRedirect::~ContainerRedirect() { exchangeRedirect(std::move(previous_)); }

}  // namespace foundation
