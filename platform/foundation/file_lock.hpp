// An advisory whole-file lock (flock) shared by every process that opens the same lock
// file, held for the lifetime of the object.
//
// Advisory: it guards only against programs that take the same lock. It does not
// exclude threads of one process from each other when they use separate objects in
// the same way, so pair it with a mutex inside a process.
//
//   foundation::FileLock lock(folder / "state.lock");  // waits until no one else holds it
//   if (!lock.held()) report(lock.outcome().error());  // the lock file could not be opened or locked
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/unique_fd.hpp"

namespace foundation {

class FileLock {
 public:
  /// Opens (creating when missing, with `mode` less the umask) `lockFile` and waits for an
  /// exclusive lock on it.
  explicit FileLock(const std::filesystem::path& lockFile, ::mode_t mode = 0666);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return static_cast<bool>(fd_); }
  /// Success while it is held, else why not (a link in its place gives ELOOP).
  [[nodiscard]] const FileOutcome& outcome() const { return outcome_; }

 private:
  UniqueFd fd_;
  FileOutcome outcome_;
};

}  // namespace foundation
