// Whole-file read: all bytes at once, or the error with its domain and code.
//
//   auto bytes = foundation::readFile("/path/snapshot.json");
//   if (!bytes) fmt::print("{} {}", bytes.error().domain, bytes.error().code);
#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/result.hpp"

namespace foundation {

/// Reads a regular file whole. Directories fail with EISDIR, other non-regular files
/// (pipes, devices, sockets) with EINVAL, so a reader can never block or read forever.
Result<std::string, FileError> readFile(const std::filesystem::path& path);

}  // namespace foundation
