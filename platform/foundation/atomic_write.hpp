// Atomic whole-file write: a reader finds the old file or the new one, never a torn one.
//
// The bytes go to a hidden temporary file in the target's folder, which is flushed to
// disk and then renamed over the target; the folder is synced so the rename survives a
// crash. Missing folders are created with their parents. A temporary file that a killed
// writer left behind (our own kind of name, untouched for a minute) is removed by the
// next write into the same folder.
//
//   if (auto written = foundation::writeFileAtomically(path, "{}"); written.failed()) report(written.error());
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/foundation/file_error.hpp"

namespace foundation {

/// Writes `bytes` as the whole content of `path`. Succeeds when the file now holds exactly
/// these bytes.
[[nodiscard]] FileOutcome writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Creates `folder` and any missing parents; an existing folder is fine.
[[nodiscard]] FileOutcome createDirectories(const std::filesystem::path& folder);

}  // namespace foundation
