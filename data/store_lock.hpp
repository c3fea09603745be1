// The store lock: one process-wide mutex plus an advisory lock on "widget-state.lock"
// beside the overlay, taken in that order and held together, so an overlay update is a
// read-modify-write that no thread of this process and no other process can interleave.
//
//   { velloquin::StoreLock lock(SharedStore::baseURL()); /* read, change, write */ }
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/outcome.hpp"

namespace velloquin {

class StoreLock {
 public:
  static constexpr const char* kLockFileName = "widget-state.lock";

  /// Waits for the mutex, then (up to foundation::FileLock::kPatience) for the file lock in
  /// `sharedFolder` when there is one.
  /// With `createFolder` a missing shared folder is made first; otherwise the file lock is
  /// skipped when the folder is missing (then there is no overlay to guard either).
  /// Whether the file lock was had shows in `held()`: never update the overlay without it.
  explicit StoreLock(const std::optional<std::filesystem::path>& sharedFolder,
                     bool createFolder = false);
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  /// True when other processes are kept out too.
  bool held() const { return fileLock_ && fileLock_->held(); }
  /// Another process held the file lock past the patience (hung, or stopped).
  bool timedOut() const { return fileLock_ && fileLock_->timedOut(); }
  /// Fails with why the file lock is not held, in German with the error and the lock
  /// file's path; succeeds when it is held or there is no shared folder (nothing to guard).
  foundation::Outcome outcome() const;

  /// The process-wide part; non-recursive, so a thread must never take the lock twice.
  static std::mutex& mutex();

 private:
  std::lock_guard<std::mutex> guard_;
  std::optional<std::filesystem::path> lockFile_;
  std::optional<foundation::FileLock> fileLock_;  // released before the mutex
};

}  // namespace velloquin
