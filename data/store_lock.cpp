#include "data/store_lock.hpp"

#include "platform/foundation/atomic_write.hpp"

namespace velloquin {

std::mutex& StoreLock::mutex() {
  static std::mutex instance;  // made once, thread-safely, on first use
  return instance;
}

StoreLock::StoreLock(const std::optional<std::filesystem::path>& sharedFolder, bool createFolder)
    : guard_(mutex()) {
  if (!sharedFolder) return;
  if (createFolder) (void)foundation::createDirectories(*sharedFolder);
  // Without the lock file (folder missing or read-only) only this process is guarded.
  fileLock_.emplace(*sharedFolder / kLockFileName);
}

}  // namespace velloquin
