/*
 * Adopts the identity and registers the intents before handing the bundle, the arguments and the
 * services to the host runner, whose exit status it returns.
 */
#include "app/run_velloquin_host.hpp"

#include <utility>

#include "app/preview_seed.hpp"
#include "app/velloquin_identity.hpp"
#include "app/velloquin_widgets_bundle.hpp"
#include "host/run_host.hpp"
#include "intents/intent_registration.hpp"

namespace velloquin {

int runVelloquinHost(int argc, char** argv, host::HostServices services) {
  widgetkit::adoptHostIdentity(velloquinIdentity());
  registerAppIntents(appintents::IntentRegistry::shared());
  // Overwrites whatever seed the caller set.
  services.previewSeed = seedPreview;
  return host::runHost(VelloquinWidgetsBundle{}.body(), argc, argv, services);
}

}  // namespace velloquin
