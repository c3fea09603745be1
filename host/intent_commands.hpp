// The commands that run actions: `perform` (an action by name with its parameters) and
// `tap` (whatever is under a point of the drawn widget: a button's action, a link, or
// the widget's own link). Both print the kinds the action asked to reload.
//
//   ExitStatus status = host::performCommand(context, options);   // "MarkItemIntent item=z1"
#pragma once

#include "host/command_context.hpp"

namespace host {

ExitStatus performCommand(CommandContext& context, const HostOptions& options);
/// With --preview the action runs in a private scratch copy (preview_scratch.hpp).
ExitStatus tapCommand(CommandContext& context, const HostOptions& options);

}  // namespace host
