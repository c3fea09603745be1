// Telling the desktop user something, and starting helper programs without waiting for
// them: a notification through the standard notification service when one answers,
// else a line on standard error; children are reaped and their outcome reported.
//
//   host::desktop::tellUser("Der Link … kann nicht geöffnet werden", std::cerr);
//   host::desktop::spawnWatched({"xdg-open", url}, [](bool ok) { … }, std::cerr);
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace host::desktop {

void tellUser(const std::string& message, std::ostream& err);

/// Runs `argv` (looked up in PATH, never through a shell). `finished` gets true when the
/// program ran and exited with status 0; it is called from the main loop, or at once
/// with false when the program could not be started.
void spawnWatched(const std::vector<std::string>& argv, std::function<void(bool succeeded)> finished);

}  // namespace host::desktop
