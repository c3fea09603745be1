// The commands that draw: `render` (one entry into a file), `timeline` (the entry dates,
// and with --out every entry as PNG) and `gallery` (every widget in every look).
//
//   ExitStatus status = host::renderCommand(context, options);   // options.out: "t.png"
#pragma once

#include "host/command_context.hpp"

namespace host {

ExitStatus renderCommand(CommandContext& context, const HostOptions& options);
ExitStatus timelineCommand(CommandContext& context, const HostOptions& options);
ExitStatus galleryCommand(CommandContext& context, const HostOptions& options);

}  // namespace host
