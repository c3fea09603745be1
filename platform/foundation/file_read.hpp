// Whole-file read: all bytes at once, or the error with its domain and code.
//
//   auto bytes = foundation::readFile("/path/snapshot.json");
//   if (!bytes) fmt::print("{} {}", bytes.error().domain, bytes.error().code);
#pragma once

#include <cstdint>
#include <filesystem>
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

}  // namespace foundation
