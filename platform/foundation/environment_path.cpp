/*
 * Reads an environment variable as a path only when it is set and starts with '/'.
 */
#include "platform/foundation/environment_path.hpp"

#include <cstdlib>

namespace foundation {

std::optional<std::filesystem::path> absolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty value fails the '/' check, so it is treated like an unset variable, and relative
  // paths are rejected the same way.
  if (value == nullptr || *value != '/') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace foundation
