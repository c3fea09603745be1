// Whole-file read: all bytes at once, or the error with its domain and code.
//
//   auto bytes = foundation::readFile("/path/snapshot.json");
//   if (!bytes) fmt::print("{} {}", bytes.error().domain, bytes.error().code);
//   foundation::FileIdentity read;
//   auto same = foundation::readFile(path, read);  // and read == *foundation::fileIdentity(path)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/result.hpp"

namespace foundation {

/// Reads a regular file whole. Directories fail with EISDIR, other non-regular files
/// (pipes, devices, sockets) with EINVAL, so a reader can never block or read forever.
Result<std::string, FileError> readFile(const std::filesystem::path& path);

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
Result<std::string, FileError> readFile(const std::filesystem::path& path, FileIdentity& identity);

}  // namespace foundation
