// Makes the extension's intents and pick-list entities known to the host by name.
// The bundle's entry point calls it once before the host runs.
//
//   velloquin::registerAppIntents(appintents::IntentRegistry::shared());
#pragma once

#include "platform/appintents/intent_registry.hpp"

namespace velloquin {

void registerAppIntents(appintents::IntentRegistry& registry);

}  // namespace velloquin
