/*
 * Runs a tapped or named intent in this process. While `perform` runs, a scoped reload sink passes
 * its reload requests on. Failures to create and failures to perform become two kinds of host
 * error. Links are only screened for being passable as a single argument.
 */
#include "host/tap.hpp"

#include "platform/appintents/intent_registry.hpp"

namespace host {

HostOutcome runIntentWithSink(std::string_view type, const appintents::ParameterAssignments& parameters,
                               std::shared_ptr<widgetkit::ReloadSink> sink) {
  auto intent = appintents::IntentRegistry::shared().make(type, parameters);
  if (!intent) return HostOutcome::failure(HostError{intent.error().message});
  const auto result = [&] {
    // The sink is installed only for the duration of `perform` and removed when this lambda's
    // scope ends.
    widgetkit::ScopedReloadSink reporting(std::move(sink));
    return intent.value().perform();
  }();
  // A failure while performing is marked with `HostError::failure`; an intent that could not be
  // made stays a plain error.
  if (!result) return HostOutcome::failure(HostError::failure(result.error().message));
  return {};
}

HostOutcome runTappedIntent(const ui::IntentDescription& intent, std::shared_ptr<widgetkit::ReloadSink> sink) {
  // Copies the description's parameters into the assignments form the registry takes.
  const appintents::ParameterAssignments parameters(intent.parameters.begin(), intent.parameters.end());
  return runIntentWithSink(intent.type, parameters, std::move(sink));
}

// Examples: "" and "-x" are refused, while "https:x" is accepted.
bool isOpenableLink(std::string_view url) { return !url.empty() && url.front() != '-'; }

}  // namespace host
