// The widget host's commands (`VelloquinWidgets <command> …`): list the widgets, draw
// them, show timelines, run intents, tap drawn widgets, answer pick lists, keep the
// installed-widget registry and run the live host.
//
// Output goes to `out`; errors are German sentences on `err` with status 2:
//
//   int status = widgetkit::runHostCommand(bundle, {"render", "VelloquinToDos", "--out", "t.png"},
//                                          std::cout, std::cerr);
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit {

/// Exit status of a command that failed.
inline constexpr int kHostFailure = 2;

/// `words` are the arguments after the program's name. Intents and entities are found in
/// `appintents::IntentRegistry::shared()`.
int runHostCommand(const WidgetBundle& bundle, const std::vector<std::string>& words, std::ostream& out,
                   std::ostream& err);

}  // namespace widgetkit
