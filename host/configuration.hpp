// A widget's configuration as the host builds it from texts: `--set NAME=VALUE` on the
// command line, or the values an installed widget keeps in the registry.
//
// A configurable widget's intent is built by name through the intent registry, which
// reads each text as a value of its parameter (an entity by its id, through the
// entity's query). No texts means the default configuration.
//
//   auto configuration = host::makeConfiguration(widget, {{"filter", "woche"}},
//                                                     appintents::IntentRegistry::shared());
//   if (!configuration) std::cerr << configuration.error().message;
#pragma once

#include <map>
#include <string>

#include "platform/appintents/app_intent.hpp"
#include "platform/appintents/intent_registry.hpp"
#include "host/options.hpp"
#include "platform/widgetkit/widget.hpp"

namespace host {

HostResult<widgetkit::WidgetConfiguration> makeConfiguration(const widgetkit::Widget& widget,
                                                  const appintents::ParameterAssignments& settings,
                                                  const appintents::IntentRegistry& registry);

/// The registry's configuration texts as settings, by name.
appintents::ParameterAssignments settingsFromRegistry(const std::map<std::string, std::string>& configuration);
/// The settings as the registry keeps them, one text per name (the last of a name counts).
std::map<std::string, std::string> registrySettings(const appintents::ParameterAssignments& settings);

}  // namespace host
