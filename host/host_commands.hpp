// The widget host's commands (`<program> <command> …`): list the widgets, draw
// them, show timelines, run intents, tap drawn widgets, answer pick lists, keep the
// installed-widget registry and run the live host.
//
// Output goes to `out`; errors are German sentences on `err`, with status 2 for a request
// that is wrong and 1 for one that failed while being carried out:
//
//   int status = widgetkit::runHostCommand(bundle, {"render", "ClockWidget", "--out", "t.png"},
//                                          std::cout, std::cerr, services);
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/host_services.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit {

/// Exit status of a command that was asked for wrongly.
inline constexpr int kHostFailure = 2;
/// Exit status of a command that failed while being carried out.
inline constexpr int kHostRunFailure = 1;
/// Exit status of `host` and `desktop` when another host already listens.
inline constexpr int kHostAlreadyRunning = 3;

/// `words` are the arguments after the program's name. Intents and entities are found in
/// `appintents::IntentRegistry::shared()`; the on-screen parts in `services`.
int runHostCommand(const WidgetBundle& bundle, const std::vector<std::string>& words, std::ostream& out,
                   std::ostream& err, const HostServices& services = {});

}  // namespace widgetkit
