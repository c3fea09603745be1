#include "platform/foundation/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace foundation {

namespace {

/// Shared by the caller and the thread that waits in flock for it.
struct Wait {
  std::mutex mutex;
  std::condition_variable settled;
  bool done = false;
  bool abandoned = false;
  int error = 0;
};

int lockBlocking(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& lockFile, ::mode_t mode, std::chrono::milliseconds patience) {
  // O_NOFOLLOW: a link planted under the lock file's name is refused, not followed.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) {
    outcome_ = FileOutcome::failure(FileError::posix(errno));
    return;
  }
  int error = 0;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (error = errno) == EINTR) error = 0;
  if (error == EWOULDBLOCK && patience > std::chrono::milliseconds::zero()) {
    // flock has no time limit of its own. A thread waits in it (so the kernel queues it
    // as a waiter and hands it the lock in turn) while the caller waits at most
    // `patience`; a caller that gave up leaves the descriptor to the thread, which lets
    // go of the lock as soon as it gets it.
    auto wait = std::make_shared<Wait>();
    std::thread([wait, fd] {
      const int result = lockBlocking(fd);
      const std::lock_guard lock(wait->mutex);
      if (wait->abandoned) {
        ::close(fd);  // releases the lock too
        return;
      }
      wait->error = result;
      wait->done = true;
      wait->settled.notify_one();
    }).detach();
    std::unique_lock lock(wait->mutex);
    if (wait->settled.wait_for(lock, patience, [&] { return wait->done; })) {
      error = wait->error;
    } else {
      wait->abandoned = true;
      outcome_ = FileOutcome::failure(FileError::posix(EWOULDBLOCK));
      return;
    }
  }
  if (error != 0) {
    outcome_ = FileOutcome::failure(FileError::posix(error));
    ::close(fd);
    return;
  }
  fd_ = UniqueFd(fd);
}

FileLock::~FileLock() {
  if (fd_) ::flock(fd_.get(), LOCK_UN);
}

}  // namespace foundation
