// An advisory whole-file lock (flock) shared by every process that opens the same lock
// file, held for the lifetime of the object.
//
// Advisory: it guards only against programs that take the same lock. It does not
// exclude threads of one process from each other when they use separate objects in
// the same way, so pair it with a mutex inside a process.
//
// The wait is bounded: a holder that hangs (stopped, stuck on a dead disk) must not
// stop every later writer for ever. Past the patience the lock is not held and
// `outcome()` says EWOULDBLOCK (`timedOut()`).
//
//   foundation::FileLock lock(folder / "state.lock");  // waits up to kPatience for others
//   if (!lock.held()) report(lock.outcome().error());  // could not be opened, locked, or in time
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/unique_fd.hpp"

namespace foundation {

class FileLock {
 public:
  /// Long enough for any sound update of a small file, short enough that a user waiting
  /// for a click to show (or a host asked to end) is not kept waiting.
  static constexpr std::chrono::milliseconds kPatience{3000};

  /// Opens (creating when missing, with `mode` less the umask) `lockFile` and waits up to
  /// `patience` for an exclusive lock on it.
  explicit FileLock(const std::filesystem::path& lockFile, ::mode_t mode = 0666,
                    std::chrono::milliseconds patience = kPatience);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return static_cast<bool>(fd_); }
  /// Another holder kept it past the patience.
  bool timedOut() const { return !held() && outcome_.failed() && outcome_.error() == FileError::posix(EWOULDBLOCK); }
  /// Success while it is held, else why not (a link in its place gives ELOOP, a holder
  /// that kept it past the patience EWOULDBLOCK).
  [[nodiscard]] const FileOutcome& outcome() const { return outcome_; }

 private:
  UniqueFd fd_;
  FileOutcome outcome_;
};

}  // namespace foundation
