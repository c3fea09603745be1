#include "tool/process_end.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/foundation/terminal_text.hpp"
#include "platform/foundation/file_error.hpp"

namespace velloquin {
namespace {
std::mutex ending;

/// The errno of the write that failed, or 0 when every byte was written.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}
}  // namespace

void endProcess(int status, int fd, std::string_view bytes) {
  ending.lock();  // never released: the process ends while holding it
  const int error = writeAll(fd, bytes);
  if (error != 0 && fd == STDOUT_FILENO) {
    // An output that did not arrive is a failure like any other, and is said where it can be.
    writeAll(STDERR_FILENO, "Die Ausgabe kann nicht geschrieben werden: " + foundation::systemErrorText(error) + "\n");
    status = 2;
  }
  // No static destructors: another thread may still be running inside them otherwise.
  std::_Exit(status);
}

void fail(std::string_view message) {
  // Messages quote arguments and paths: nothing of them may steer the terminal.
  std::string line = foundation::terminalSafe(message);
  line += '\n';
  endProcess(2, STDERR_FILENO, line);
}

void finish(std::string_view output) { endProcess(0, STDOUT_FILENO, output); }

}  // namespace velloquin
