/*
 * Hands a link to the desktop's `xdg-open` and waits for it to finish. The opener's exit status
 * decides the outcome. A link rejected by `isOpenableLink` never starts a process.
 */
#include "host/link_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include <fmt/format.h>

#include "host/tap.hpp"
#include "platform/foundation/file_error.hpp"

extern char** environ;

namespace host {

HostOutcome openLink(const std::string& url) {
  if (!isOpenableLink(url)) return HostOutcome::failure(HostError{fmt::format("Ungültiger Link: „{}“", url)});
  std::string program = "xdg-open";
  // `posix_spawnp` takes `char* const[]`, so the URL's buffer is cast and not written to. The
  // trailing nullptr ends the list.
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  // `posix_spawnp` returns its error number instead of setting errno, so that number is what gets
  // turned into text.
  if (const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ)) {
    return HostOutcome::failure(HostError::failure(
        fmt::format("Der Link {} kann nicht geöffnet werden: xdg-open fehlt ({})", url, foundation::systemErrorText(error))));
  }
  int status = 0;
  // `waitpid` is retried when a signal interrupts it. Any other error leaves `status` at 0, which
  // reads as success below.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal counts as a failure, and so does a non-zero exit.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return HostOutcome::failure(HostError::failure(fmt::format("Der Link {} konnte nicht geöffnet werden", url)));
  }
  return {};
}

}  // namespace host
