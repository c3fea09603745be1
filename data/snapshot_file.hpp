// The snapshot file decoded once per version for the whole process. The widgets' loads,
// the pruning of the overlay before an action's change and the round that follows that
// action all share one decode while the file stays the same version (by identity, and by
// content while it is too recent to trust its identity: see DecodedFile). Safe to call
// from any thread.
//
//   SharedSnapshot s = velloquin::readSnapshotFile(*base / SharedStore::kSnapshotFileName);
//   if (s) use(*s);   // absent when the file cannot be read or decoded
#pragma once

#include <filesystem>

#include "data/shared_snapshot.hpp"

namespace velloquin {

/// The snapshot at `path` as it is now, decoded only when it is a version not seen last.
SharedSnapshot readSnapshotFile(const std::filesystem::path& path);

}  // namespace velloquin
