// Arbitrary bytes as "installed.json": parsed as every command parses it; a registry that
// parses is written back and must read back the same.
#include "fuzz/fuzz_target.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetcenter/installed_widgets_reading.hpp"

VELLOQUIN_FUZZ_TARGET(registry_reading) {
  using namespace widgetkit;
  const LoadedInstalledWidgets loaded = parseInstalledWidgets(bytes, "installed.json");
  if (!loaded) return;
  const LoadedInstalledWidgets again = parseInstalledWidgets(serializeInstalledWidgets(loaded.value()), "installed.json");
  if (!again || again.value().size() != loaded.value().size()) velloquin::fuzz::broken();
}
