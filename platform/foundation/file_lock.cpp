#include "platform/foundation/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace foundation {

FileLock::FileLock(const std::filesystem::path& lockFile) {
  // O_NOFOLLOW: a link planted under the lock file's name is refused, not followed.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    outcome_ = FileOutcome::failure(FileError::posix(errno));
    return;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    outcome_ = FileOutcome::failure(FileError::posix(errno));
    ::close(fd);
    return;
  }
  fd_ = fd;
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace foundation
