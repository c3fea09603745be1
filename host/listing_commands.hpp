// The commands that list what the program offers: `widgets` (the bundle's widgets with
// their sizes and settings), `choices` (a setting's pick list) and `resolve` (how stored
// ids of a pick list resolve now).
//
//   ExitStatus status = host::choicesCommand(context, options);   // "DeckEntity"
#pragma once

#include "host/command_context.hpp"

namespace host {

ExitStatus widgetsCommand(CommandContext& context, const HostOptions& options);
ExitStatus choicesCommand(CommandContext& context, const HostOptions& options);
ExitStatus resolveCommand(CommandContext& context, const HostOptions& options);

}  // namespace host
