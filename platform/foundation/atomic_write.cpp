#include "platform/foundation/atomic_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/foundation/uuid.hpp"

namespace foundation {
namespace {

std::optional<FileError> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileError::posix(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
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

std::optional<FileError> createDirectories(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return FileError::posix(ec.value());
  return std::nullopt;
}

std::optional<FileError> writeFileAtomically(const std::filesystem::path& path,
                                             std::string_view bytes) {
  if (!path.has_filename()) return FileError::posix(EISDIR);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (auto error = createDirectories(folder)) return error;

  // A hidden name that does not end like the target, so folder watchers that pick up
  // "*.json" never see the half-written file.
  const std::filesystem::path temporary =
      folder / ("." + path.filename().string() + "." + UUID().uuidString() + ".tmp");
  // O_EXCL: never write through a file or link someone else placed under that name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FileError::posix(errno);

  std::optional<FileError> error = writeAll(fd, bytes);
  if (!error && ::fsync(fd) != 0) error = FileError::posix(errno);
  if (::close(fd) != 0 && !error) error = FileError::posix(errno);
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = FileError::posix(errno);
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  syncFolder(folder);
  return std::nullopt;
}

}  // namespace foundation
