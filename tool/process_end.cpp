#include "tool/process_end.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

namespace velloquin {
namespace {
std::mutex ending;

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere left to report to
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}
}  // namespace

void endProcess(int status, int fd, std::string_view bytes) {
  ending.lock();  // never released: the process ends while holding it
  writeAll(fd, bytes);
  // No static destructors: another thread may still be running inside them otherwise.
  std::_Exit(status);
}

void fail(std::string_view message) {
  std::string line(message);
  line += '\n';
  endProcess(2, STDERR_FILENO, line);
}

void finish(std::string_view output) { endProcess(0, STDOUT_FILENO, output); }

}  // namespace velloquin
