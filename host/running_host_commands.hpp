// The commands that run until stopped: `host` (keeps a picture of every placed widget
// current in a folder) and `desktop` (shows them on the desktop). Only one host listens
// per user; a second one ends with `ExitStatus::anotherHostRuns`.
//
//   ExitStatus status = host::desktopCommand(context, options);   // until Ctrl-C
#pragma once

#include "host/command_context.hpp"

namespace host {

ExitStatus hostCommand(CommandContext& context, const HostOptions& options);
/// With --preview the clicks run in a private scratch copy (preview_scratch.hpp).
ExitStatus desktopCommand(CommandContext& context, const HostOptions& options);

}  // namespace host
