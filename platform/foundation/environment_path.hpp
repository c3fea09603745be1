// Folders named by environment variables (XDG_DATA_HOME, XDG_CONFIG_HOME, HOME, …).
//
// The XDG rules ignore relative paths, and an empty value counts as unset:
//
//   auto config = foundation::absolutePathFromEnvironment("XDG_CONFIG_HOME");
#pragma once

#include <filesystem>
#include <optional>

namespace foundation {

/// The variable's value when it is set and an absolute path; otherwise none.
std::optional<std::filesystem::path> absolutePathFromEnvironment(const char* name);

}  // namespace foundation
