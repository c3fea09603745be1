/*
 * Decides where the host's reload socket lives and whether its folder may be used.
 * centreFolderPath prefers an absolute XDG_RUNTIME_DIR joined with the host identity's folder
 * name, and otherwise a folder under the temp dir suffixed with the effective uid.
 * checkPrivateFolder only classifies a path, while preparePrivateFolder creates the folder and
 * then returns a German description of the first check it fails. Both use lstat, so links are
 * never followed, and both require a directory owned by the effective user with no group or other
 * bits.
 */
#include "platform/widgetcenter/runtime_folder.hpp"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/foundation/environment_path.hpp"
#include "platform/widgetcenter/host_identity.hpp"
#include "platform/foundation/file_error.hpp"

namespace widgetkit {
namespace fs = std::filesystem;

fs::path centreFolderPath() {
  if (auto runtime = foundation::absolutePathFromEnvironment("XDG_RUNTIME_DIR")) return *runtime / hostIdentity().folderName;
  std::error_code error;
  fs::path temp = fs::temp_directory_path(error);
  // A failing or relative temp dir falls back to "/tmp", so the path stays absolute; for uid 1000
  // the folder is "/tmp/<folderName>-1000".
  if (error || !temp.is_absolute()) temp = "/tmp";
  return temp / fmt::format("{}-{}", hostIdentity().folderName, ::geteuid());
}

fs::path centreSocketPath() { return centreFolderPath() / "centre.sock"; }

FolderState checkPrivateFolder(const fs::path& folder) {
  struct stat info {};
  // Only ENOENT counts as missing; any other lstat failure, EACCES for example, is treated as
  // unsafe.
  if (::lstat(folder.c_str(), &info) != 0) return errno == ENOENT ? FolderState::missing : FolderState::unsafe;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return FolderState::unsafe;
  return FolderState::privateToUs;
}

foundation::Outcome preparePrivateFolder(const fs::path& folder) {
  // On EEXIST the existing entry, whether folder, link or file, is not trusted but judged by the
  // lstat checks below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return foundation::Outcome::failure(
        fmt::format("Der Ordner {} kann nicht angelegt werden: {}", folder.string(), foundation::systemErrorText(errno)));
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    return foundation::Outcome::failure(
        fmt::format("Der Ordner {} ist nicht lesbar: {}", folder.string(), foundation::systemErrorText(errno)));
  }
  if (!S_ISDIR(info.st_mode)) return foundation::Outcome::failure(fmt::format("{} ist kein Ordner.", folder.string()));
  if (info.st_uid != ::geteuid()) {
    return foundation::Outcome::failure(fmt::format("Der Ordner {} gehört einem anderen Benutzer.", folder.string()));
  }
  // Mode 0750 gives 0750 & 077 = 050, which is nonzero, so the folder is refused and the message
  // prints the rights as 0750.
  if ((info.st_mode & 077) != 0) {
    return foundation::Outcome::failure(
        fmt::format("Der Ordner {} ist auch für andere Benutzer zugänglich (Rechte {:04o}, erwartet 0700).",
                    folder.string(), info.st_mode & 07777));
  }
  return {};
}

}  // namespace widgetkit
