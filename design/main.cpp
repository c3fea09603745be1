// Entry of the widget extension: makes the intents known by name, then hands the bundle
// and the host's on-screen parts to the widget host, which answers the command line.
#include "design/preview_seed.hpp"
#include "design/velloquin_identity.hpp"
#include "design/velloquin_widgets_bundle.hpp"
#include "host/desktop/desktop_host.hpp"
#include "host/editor/host_windows.hpp"
#include "host/run_host.hpp"
#include "intents/intent_registration.hpp"

int main(int argc, char** argv) {
  widgetkit::adoptHostIdentity(velloquin::velloquinIdentity());
  velloquin::registerAppIntents(appintents::IntentRegistry::shared());
  const widgetkit::HostServices services{widgetkit::runDesktopHost, widgetkit::editor::runAddWidgetsWindow,
                                         widgetkit::editor::runEditWidgetWindow, velloquin::seedPreview};
  return widgetkit::runHost(velloquin::VelloquinWidgetsBundle{}.body(), argc, argv, services);
}
