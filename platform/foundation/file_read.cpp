/*
 * Reads a regular file whole into memory and reports the file's identity (device, inode, size,
 * modification time in nanoseconds), taken from the same open descriptor. readFileInto does the
 * work: it opens the file, checks its type and size with fstat, then reads into space from the
 * caller's room callback, asking again only when the file grew. The readFile overloads supply a
 * std::string as that space and drop the identity when it is not wanted; fileIdentity only stats a
 * path.
 */
#include "platform/foundation/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/foundation/unique_fd.hpp"

namespace foundation {
namespace {

FileIdentity identityOf(const struct stat& info) {
  // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path) {
  struct stat info {};
  // Any stat failure gives nullopt, and errno is not passed on.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return identityOf(info);
}

Result<std::string, FileError> readFile(const std::filesystem::path& path, std::uint64_t limit) {
  FileIdentity ignored;
  return readFile(path, ignored, limit);
}

FileOutcome readFileInto(const std::filesystem::path& path, FileIdentity& identity, std::uint64_t limit,
                         const std::function<std::span<char>(std::size_t)>& room, std::size_t& size) {
  // Zeroed before anything can fail, so every early return leaves size at 0.
  size = 0;
  // Non-blocking so that opening a named pipe cannot hang; regular files ignore it.
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file) return FileOutcome::failure(FileError::posix(errno));

  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return FileOutcome::failure(FileError::posix(errno));
  if (S_ISDIR(info.st_mode)) return FileOutcome::failure(FileError::posix(EISDIR));
  if (!S_ISREG(info.st_mode)) return FileOutcome::failure(FileError::posix(EINVAL));
  if (static_cast<std::uint64_t>(info.st_size) > limit) return FileOutcome::failure(FileError::posix(EFBIG));

  // One byte more than the size, so that the end is seen without another call.
  std::span<char> into = room(static_cast<std::size_t>(info.st_size) + 1);
  for (;;) {
    // Growth example: 100 bytes read into a full buffer ask for min(limit + 1, 100 + 50 + 65536) =
    // 65686 bytes; the cap at limit + 1 still leaves room to read past the limit and fail with
    // EFBIG below.
    if (size == into.size()) {
      // The file has grown since it was measured.
      into = room(std::min<std::uint64_t>(limit + 1, size + size / 2 + 65536));
    }
    const ssize_t n = ::read(file.get(), into.data() + size, into.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      size = 0;
      return FileOutcome::failure(FileError::posix(errno));
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
    if (size > limit) {
      size = 0;
      return FileOutcome::failure(FileError::posix(EFBIG));
    }
  }
  identity = identityOf(info);
  return {};
}

Result<std::string, FileError> readFile(const std::filesystem::path& path, FileIdentity& identity,
                                        std::uint64_t limit) {
  std::string bytes;
  std::size_t size = 0;
  const auto read = readFileInto(path, identity, limit, [&](std::size_t atLeast) {
    bytes.resize(atLeast);
    return std::span<char>(bytes.data(), bytes.size());
  }, size);
  if (read.failed()) return read.error();
  bytes.resize(size);
  return bytes;
}

}  // namespace foundation
