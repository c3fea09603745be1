// The widget host's commands (`VelloquinWidgets <command> …`): list the widgets, draw
// them, show timelines, run intents, tap drawn widgets, answer pick lists, keep the
// installed-widget registry and run the live host.
//
// Output goes to `out`; errors are German sentences on `err`, with status 2 for a request
// that is wrong and 1 for one that failed while being carried out:
//
//   int status = widgetkit::runHostCommand(bundle, {"render", "VelloquinToDos", "--out", "t.png"},
//                                          std::cout, std::cerr);
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit {

/// Exit status of a command that was asked for wrongly.
inline constexpr int kHostFailure = 2;
/// Exit status of a command that failed while being carried out.
inline constexpr int kHostRunFailure = 1;

/// The windows `add` (without a kind) and `edit` (without changes) open where a display
/// is; a program that links them sets these before running a command. Each returns the
/// exit status.
struct HostWindows {
  std::function<int(const WidgetBundle&)> addWidgets;
  std::function<int(const WidgetBundle&, const std::string& id)> editWidget;
};
HostWindows& hostWindows();

/// `words` are the arguments after the program's name. Intents and entities are found in
/// `appintents::IntentRegistry::shared()`.
int runHostCommand(const WidgetBundle& bundle, const std::vector<std::string>& words, std::ostream& out,
                   std::ostream& err);

}  // namespace widgetkit
