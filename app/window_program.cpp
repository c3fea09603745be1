/*
 * Locates the window program beside this program's own executable, which it resolves through
 * /proc/self/exe, and replaces the running process with it using the unchanged argument vector;
 * opensDesktop singles out the desktop command for that path. Standard output is flushed before
 * execv so that buffered text is not lost with the old process image. Only a failed path lookup or
 * a failed execv returns, and then with a failure exit code.
 */
#include "app/window_program.hpp"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "host/exit_status.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace velloquin {

std::filesystem::path windowProgram() {
  std::error_code error;
  // The program's own file, never a path from the environment or the working folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / VELLOQUIN_WINDOW_PROGRAM).lexically_normal();
}

bool opensDesktop(int argc, char** argv) { return argc > 1 && std::string_view(argv[1]) == "desktop"; }

int continueInWindowProgram(char** argv) {
  const std::filesystem::path program = windowProgram();
  if (program.empty()) {
    std::cerr << "Der eigene Programmpfad ist nicht lesbar (/proc/self/exe); die Fenster starten nicht\n";
    return host::exitCode(host::ExitStatus::failure);
  }
  std::cout.flush();
  ::execv(program.c_str(), argv);
  // errno is saved at once, before the stream output below can change it.
  const int reason = errno;
  std::cerr << foundation::terminalSafe(fmt::format("Das Fensterprogramm {} startet nicht: {}", program.string(),
                                                   foundation::systemErrorText(reason)))
            << '\n';
  return host::exitCode(host::ExitStatus::failure);
}

}  // namespace velloquin
