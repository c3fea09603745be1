// The host's windows (the desktop host, "Widgets hinzufügen", "Widget bearbeiten …") live
// in a program of their own, so that commands drawing into files never load the toolkit.
// `VelloquinWidgets` hands such a command line over to it whole, in the same process.
//
//   if (opensDesktop(argc, argv)) return continueInWindowProgram(argv);
#pragma once

#include <filesystem>

namespace velloquin {

/// The window program: at a path fixed at build time relative to this program's own file,
/// the same in the build tree and installed (bin/ and libexec/velloquin-widgets/).
std::filesystem::path windowProgram();

/// `desktop`: the command the window program answers from its start.
bool opensDesktop(int argc, char** argv);

/// Replaces this process with the window program, given the same command line; returns
/// only when it cannot start, after saying why on standard error (the exit status).
int continueInWindowProgram(char** argv);

}  // namespace velloquin
