// The widget host's commands (`<program> <command> …`): list the widgets, draw
// them, show timelines, run intents, tap drawn widgets, answer pick lists, keep the
// installed-widget registry and run the live host. The table of commands and their
// options is here; the commands themselves live in *_commands.hpp by what they do.
//
// Output goes to `out`; errors are German sentences on `err`, with the exit statuses of
// exit_status.hpp (2 for a request that is wrong, 1 for one that failed while being
// carried out, also when its output could not be written):
//
//   int status = host::runHostCommand(bundle, {"render", "ClockWidget", "--out", "t.png"},
//                                          std::cout, std::cerr, services);
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/exit_status.hpp"
#include "host/services.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

/// `words` are the arguments after the program's name. Intents and entities are found in
/// `appintents::IntentRegistry::shared()`; the on-screen parts in `services`.
int runHostCommand(const widgetkit::WidgetBundle& bundle, const std::vector<std::string>& words, std::ostream& out,
                   std::ostream& err, const HostServices& services = {});

}  // namespace host
