// What a tap on a drawn widget does, shared by `tap` and the desktop host: the button's
// intent runs in this process with its reload requests passed on; links go to the
// desktop's opener.
//
//   const auto ran = host::runTappedIntent(*hit->intent, sink);   // success or the error
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/appintents/app_intent.hpp"
#include "platform/ui/element.hpp"
#include "host/options.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace host {

/// Runs the button's intent; its reload requests go to `sink` while it runs.
[[nodiscard]] HostOutcome runTappedIntent(const ui::IntentDescription& intent, std::shared_ptr<widgetkit::ReloadSink> sink);

/// Runs the intent named `type` with the given parameters, its reloads going to `sink`.
[[nodiscard]] HostOutcome runIntentWithSink(std::string_view type, const appintents::ParameterAssignments& parameters,
                                             std::shared_ptr<widgetkit::ReloadSink> sink);

/// False for links that cannot be handed to the opener as one argument: empty, or
/// starting with "-" (it would read as an option).
bool isOpenableLink(std::string_view url);

}  // namespace host
