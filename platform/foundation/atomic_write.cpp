#include "platform/foundation/atomic_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/foundation/uuid.hpp"

namespace foundation {
namespace {

FileOutcome writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileOutcome::failure(FileError::posix(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kUUIDLength = 36;
// A writer that is still busy renames its file within moments; one this old was killed.
constexpr std::time_t kAbandonedAfterSeconds = 60;

/// "." + target name + "." + UUID + ".tmp": the name `writeFileAtomically` writes to.
bool isOwnTemporaryName(std::string_view name) {
  if (name.size() < 2 + kUUIDLength + kTemporarySuffix.size() + 1 || name.front() != '.') return false;
  if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) return false;
  name.remove_suffix(kTemporarySuffix.size());
  const std::string_view uuid = name.substr(name.size() - kUUIDLength);
  if (name[name.size() - kUUIDLength - 1] != '.') return false;
  for (std::size_t i = 0; i < uuid.size(); ++i) {
    const char c = uuid[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

/// Removes temporary files a killed writer left in `folder`: only our own kind of name,
/// only regular files, only when untouched for a minute. Best effort.
void removeAbandonedTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  const std::time_t now = std::time(nullptr);
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return;
    const std::filesystem::path& entry = it->path();
    if (!isOwnTemporaryName(entry.filename().native())) continue;
    struct stat info {};
    if (::lstat(entry.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime < kAbandonedAfterSeconds) continue;
    ::unlink(entry.c_str());
  }
}

void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new file is already in place; some file systems refuse to sync a folder, and
  // that costs only durability after a crash, not the content readers see.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

FileOutcome createDirectories(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return FileOutcome::failure(FileError::posix(ec.value()));
  return {};
}

FileOutcome writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  if (!path.has_filename()) return FileOutcome::failure(FileError::posix(EISDIR));
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (auto created = createDirectories(folder); created.failed()) return created;
  removeAbandonedTemporaries(folder);

  // A hidden name that does not end like the target, so folder watchers that pick up
  // "*.json" never see the half-written file.
  const std::filesystem::path temporary =
      folder / ("." + path.filename().string() + "." + UUID().uuidString() + ".tmp");
  // O_EXCL: never write through a file or link someone else placed under that name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FileOutcome::failure(FileError::posix(errno));

  // The first failure is the one reported; the file is closed whatever happened.
  FileOutcome written = writeAll(fd, bytes);
  if (written.ok() && ::fsync(fd) != 0) written = FileOutcome::failure(FileError::posix(errno));
  if (::close(fd) != 0 && written.ok()) written = FileOutcome::failure(FileError::posix(errno));
  if (written.ok() && ::rename(temporary.c_str(), path.c_str()) != 0) written = FileOutcome::failure(FileError::posix(errno));
  if (written.failed()) {
    ::unlink(temporary.c_str());
    return written;
  }
  syncFolder(folder);
  return {};
}

}  // namespace foundation
