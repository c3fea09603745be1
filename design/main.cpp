// Entry of the widget extension: makes the intents known by name and the host's windows
// available, then hands the bundle to the widget host, which answers the command line.
#include "design/velloquin_widgets_bundle.hpp"
#include "intents/intent_registration.hpp"
#include "platform/widgetkit/editor/host_windows.hpp"

int main(int argc, char** argv) {
  velloquin::registerAppIntents(appintents::IntentRegistry::shared());
  widgetkit::editor::installHostWindows();
  return widgetkit::WidgetBundle::main<velloquin::VelloquinWidgetsBundle>(argc, argv);
}
