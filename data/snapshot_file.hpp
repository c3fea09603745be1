// The snapshot file decoded once per version for the whole process: the one way the
// snapshot is read. The widgets' loads, the pruning of the overlay before an action's
// change, the round that follows that action, the pick lists and the diagnosis all share
// one decode while the file stays the same version (by identity, and by content while it
// is too recent to trust its identity: see DecodedFile). Safe to call from any thread.
//
//   SharedSnapshot s = velloquin::readSnapshotFile(*base / SharedStore::kSnapshotFileName);
//   if (s) use(*s);   // absent when the file cannot be read or decoded
//   SnapshotFileRead read = velloquin::readSnapshotFileReporting(path);
//   if (read.undecodable) explain(read.undecodable->debugDescription);
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "data/shared_snapshot.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/json_error.hpp"

namespace velloquin {

/// The snapshot as read, and why there is none.
struct SnapshotFileRead {
  SharedSnapshot snapshot = {};  // absent when the file cannot be read or decoded
  std::optional<foundation::FileError> unreadable = {};  // the file could not be read
  std::optional<foundation::DecodingError> undecodable = {};  // read, but it holds no snapshot
  std::size_t size = 0;  // bytes read
};

/// The snapshot at `path` as it is now, decoded only when it is a version not seen last.
SharedSnapshot readSnapshotFile(const std::filesystem::path& path);

/// The same read, saying why it gave no snapshot.
SnapshotFileRead readSnapshotFileReporting(const std::filesystem::path& path);

}  // namespace velloquin
