// Where the host's reload socket lives, and how that folder is kept private.
//
// `${XDG_RUNTIME_DIR}/<folder>/centre.sock`, the folder named by the host identity;
// without a usable XDG_RUNTIME_DIR (unset, empty or relative) a per-user folder under
// the temp dir stands in. The folder
// must be ours and closed to everybody else (0700); anything else is refused, so nobody
// can plant a socket that the tool would talk to or that the host would listen on.
//
//   if (auto prepared = widgetkit::preparePrivateFolder(widgetkit::centreFolderPath()); prepared.failed()) {
//     std::cerr << prepared.error();   // German description
//   }
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/outcome.hpp"

namespace widgetkit {

std::filesystem::path centreFolderPath();
std::filesystem::path centreSocketPath();

enum class FolderState {
  /// A real folder (not a link) owned by us, with no rights for group or others.
  privateToUs,
  missing,
  /// Present, but a link, not a folder, another user's, or open to others.
  unsafe,
};

FolderState checkPrivateFolder(const std::filesystem::path& folder);

/// Creates the folder with mode 0700 when missing (its parent must exist) and checks
/// it. Absent when it is ready; otherwise a German description of what is wrong.
foundation::Outcome preparePrivateFolder(const std::filesystem::path& folder);

}  // namespace widgetkit
