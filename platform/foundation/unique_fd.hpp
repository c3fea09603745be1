// The one owner of a file descriptor: it closes the descriptor when it goes, so no early
// return leaks one. Every descriptor the program opens lives in one of these.
//
//   foundation::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
//   if (!file) return FileError::posix(errno);
//   ::fstat(file.get(), &info);
//   if (file.close() != 0) …   // where a failed close matters (after writing)
#pragma once

#include <unistd.h>

#include <utility>

namespace foundation {

class UniqueFd {
 public:
  UniqueFd() = default;
  /// Takes `fd` over; a negative one (a failed open) holds nothing.
  explicit UniqueFd(int fd) : fd_(fd < 0 ? -1 : fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  explicit operator bool() const { return fd_ >= 0; }
  int get() const { return fd_; }
  /// Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }

  /// Closes it now: 0, or -1 with errno set (a write may only fail here). Holds nothing after.
  int close() {
    if (fd_ < 0) return 0;
    return ::close(release());
  }

 private:
  void reset() {
    if (fd_ >= 0) ::close(release());
  }

  int fd_ = -1;
};

}  // namespace foundation
