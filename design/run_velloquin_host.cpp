/*
 * Starts the widget host: adopts the app identity, registers the intents in the shared registry,
 * sets the preview seed on the given services, then runs the bundle and returns runHost's status.
 */
#include "design/run_velloquin_host.hpp"

#include <utility>

#include "design/preview_seed.hpp"
#include "design/velloquin_identity.hpp"
#include "design/velloquin_widgets_bundle.hpp"
#include "host/run_host.hpp"
#include "intents/intent_registration.hpp"

namespace velloquin {

int runVelloquinHost(int argc, char** argv, widgetkit::HostServices services) {
  widgetkit::adoptHostIdentity(velloquinIdentity());
  registerAppIntents(appintents::IntentRegistry::shared());
  services.previewSeed = seedPreview;
  return widgetkit::runHost(VelloquinWidgetsBundle{}.body(), argc, argv, services);
}

}  // namespace velloquin
