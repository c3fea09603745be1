// Replacing a file so that readers see the old contents or the new, never a mix.
//
// The bytes go to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target; the folder is flushed too so the rename survives a crash.
// The folder must exist. The new file is readable and writable by its owner only.
//
//   if (auto error = foundation::writeFileAtomically(path, json.dump())) {
//     // error.value() is the errno code; the old file (if any) is untouched
//   }
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace foundation {

/// Empty on success; otherwise the system error that stopped the write.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace foundation
