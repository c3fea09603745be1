/*
 * Implements StoreLock: the constructor takes the process-wide mutex first, then, when a shared
 * folder is given, the advisory lock on the lock file inside it, and outcome turns the file lock's
 * state into a German failure message naming that file.
 */
#include "data/store_lock.hpp"

#include <fmt/format.h>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/utf8_text.hpp"

namespace velloquin {

std::mutex& StoreLock::mutex() {
  static std::mutex instance;  // made once, thread-safely, on first use
  return instance;
}

StoreLock::StoreLock(const std::optional<std::filesystem::path>& sharedFolder, bool createFolder)
    : guard_(mutex()) {
  if (!sharedFolder) return;
  if (createFolder) (void)foundation::createDirectories(*sharedFolder);
  lockFile_ = *sharedFolder / kLockFileName;
  fileLock_.emplace(*lockFile_);
}

foundation::Outcome StoreLock::outcome() const {
  if (!lockFile_ || held()) return {};
  if (timedOut()) {
    return foundation::Outcome::failure(
        fmt::format("Sperrdatei seit {} s von einem anderen Prozess belegt: {}",
                    std::chrono::duration_cast<std::chrono::seconds>(foundation::FileLock::kPatience).count(),
                    foundation::validUTF8(lockFile_->string())));
  }
  // Neither held nor timed out, so the file lock's own error explains why.
  const foundation::FileError& error = fileLock_->outcome().error();
  return foundation::Outcome::failure(fmt::format("Sperrdatei nicht verfügbar ({} {}): {}", error.domain,
                                                 error.code, foundation::validUTF8(lockFile_->string())));
}

}  // namespace velloquin
