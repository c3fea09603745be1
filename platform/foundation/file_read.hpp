// Whole-file read: all bytes at once, or the error with its domain and code.
//
//   auto bytes = foundation::readFile("/path/snapshot.json");
//   if (!bytes) fmt::print("{} {}", bytes.error().domain, bytes.error().code);
//   foundation::FileIdentity read;
//   auto same = foundation::readFile(path, read);  // and read == *foundation::fileIdentity(path)
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/result.hpp"

namespace foundation {

/// The largest file `readFile` reads unless told otherwise: far above any snapshot an
/// organiser writes, far below what would exhaust memory.
inline constexpr std::uint64_t kReadFileLimit = std::uint64_t{256} << 20;  // 256 MiB

/// Reads a regular file whole. Directories fail with EISDIR, other non-regular files
/// (pipes, devices, sockets) with EINVAL, so a reader can never block or read forever;
/// a file larger than `limit` bytes fails with EFBIG before anything is read.
Result<std::string, FileError> readFile(const std::filesystem::path& path,
                                        std::uint64_t limit = kReadFileLimit);

/// What tells one version of a file from another without reading it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  /// Last modification, nanoseconds since 1970.
  std::int64_t modifiedNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// The identity of the file at `path` now; absent when it cannot be looked at.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

/// `readFile`, also giving the identity of the very file it read (taken from the open
/// file, so a replacement between looking and reading cannot mix two versions).
Result<std::string, FileError> readFile(const std::filesystem::path& path, FileIdentity& identity,
                                        std::uint64_t limit = kReadFileLimit);

/// `readFile` into memory the caller provides, straight from the file: `room(n)` gives
/// at least n bytes that begin with the `size` bytes read so far (asked once for the
/// file's size, and again only when it grew while being read). `size` ends as the
/// number of bytes read; nothing is read when it fails.
[[nodiscard]] FileOutcome readFileInto(const std::filesystem::path& path, FileIdentity& identity, std::uint64_t limit,
                                       const std::function<std::span<char>(std::size_t)>& room, std::size_t& size);

}  // namespace foundation
