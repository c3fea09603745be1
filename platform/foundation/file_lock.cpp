#include "platform/foundation/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace foundation {

FileLock::FileLock(const std::filesystem::path& lockFile, ::mode_t mode) {
  // O_NOFOLLOW: a link planted under the lock file's name is refused, not followed.
  UniqueFd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode));
  if (!fd) {
    outcome_ = FileOutcome::failure(FileError::posix(errno));
    return;
  }
  int result;
  do {
    result = ::flock(fd.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    outcome_ = FileOutcome::failure(FileError::posix(errno));
    return;
  }
  fd_ = std::move(fd);
}

FileLock::~FileLock() {
  if (fd_) ::flock(fd_.get(), LOCK_UN);
}

}  // namespace foundation
