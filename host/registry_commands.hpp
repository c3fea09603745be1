// The commands that keep the registry of placed widgets: `add` (place one, or open the
// window "Widgets hinzufügen"), `edit` (change size and settings, or open "Widget
// bearbeiten …"), `remove` and `installed`. Each change asks the host to reload the kind.
//
//   ExitStatus status = host::addCommand(context, options);   // prints the new id
#pragma once

#include "host/command_context.hpp"

namespace host {

ExitStatus addCommand(CommandContext& context, const HostOptions& options);
ExitStatus editCommand(CommandContext& context, const HostOptions& options);
ExitStatus removeCommand(CommandContext& context, const HostOptions& options);
ExitStatus installedCommand(CommandContext& context, const HostOptions& options);

}  // namespace host
