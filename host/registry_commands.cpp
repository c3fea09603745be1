/*
 * Runs the commands that change or list the placed-widget registry: add, edit, remove and
 * installed. Each checks its argument count and finds the registry path. Problems go through the
 * context's fail, or failAtRunTime when the registry could not be read or updated. add and edit
 * open a window instead when they are called without the options that say what to place or change.
 */
#include "host/registry_commands.hpp"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "host/registry_edits.hpp"
#include "platform/appintents/intent_registry.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetcenter/widget_center.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {
namespace {

// A display counts as present when either variable is set and not empty.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

ExitStatus addCommand(CommandContext& context, const HostOptions& options) {
  // Only a bare add, with a window service present, opens the window. Any argument, family or
  // setting, or a missing service, leads to the command-line form below.
  if (options.arguments.empty() && !options.family && options.settings.empty() && context.services.addWidgetsWindow) {
    if (!hasDisplay()) {
      return context.fail(
          "add ohne ART öffnet das Fenster „Widgets hinzufügen“ und braucht dafür einen Bildschirm "
          "(DISPLAY oder WAYLAND_DISPLAY); ohne Bildschirm: add ART --family GRÖSSE");
    }
    return ExitStatus{context.services.addWidgetsWindow(context.bundle, WindowLook{options.scheme, options.mode})};
  }
  const auto counted = context.expectArguments(options, 1, 1, "add ART --family GRÖSSE [--set NAME=WERT …]");
  if (counted.failed()) return context.fail(counted.error());
  // The argument count is checked first, so a missing kind gets the usage line rather than this
  // message.
  if (!options.family) return context.fail("add braucht --family GRÖSSE");
  auto path = installedWidgetsRegistry();
  if (!path) return context.fail(path.error());
  auto placed = placeWidget(context.bundle, path.value(), options.arguments[0], *options.family, options.settings,
                            appintents::IntentRegistry::shared());
  if (!placed) return context.fail(placed.error());
  context.out << placed.value().id << '\n';
  return ExitStatus::ok;
}

ExitStatus editCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 1, 1, "edit KENNUNG [--family GRÖSSE] [--set NAME=WERT …]");
  if (counted.failed()) return context.fail(counted.error());
  auto path = installedWidgetsRegistry();
  if (!path) return context.fail(path.error());
  const std::string& id = options.arguments[0];
  // Without --family or --set there is nothing to change, so edit opens a window, and it fails if
  // either the display or the window service is missing.
  if (!options.family && options.settings.empty()) {
    if (!hasDisplay() || !context.services.editWidgetWindow) {
      return context.fail(
          "edit ohne --family oder --set öffnet ein Fenster und braucht dafür einen Bildschirm "
          "(DISPLAY oder WAYLAND_DISPLAY)");
    }
    return ExitStatus{context.services.editWidgetWindow(context.bundle, id, WindowLook{options.scheme, options.mode})};
  }
  auto changed = changePlacedWidget(context.bundle, path.value(), id, options.family, options.settings,
                                    appintents::IntentRegistry::shared());
  if (!changed) return context.fail(changed.error());
  return ExitStatus::ok;
}

ExitStatus removeCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 1, 1, "remove KENNUNG");
  if (counted.failed()) return context.fail(counted.error());
  auto path = installedWidgetsRegistry();
  if (!path) return context.fail(path.error());
  const std::string& id = options.arguments[0];
  std::optional<std::string> kind;
  // The search and the erase run inside the update callback. When no widget has the id, the
  // callback changes nothing and kind stays empty.
  const auto updated = widgetkit::updateInstalledWidgets(path.value(), [&](auto& widgets) {
    auto it = std::find_if(widgets.begin(), widgets.end(), [&](const widgetkit::InstalledWidget& w) { return w.id == id; });
    if (it == widgets.end()) return;
    // Copied before erase invalidates the iterator.
    kind = it->kind;
    widgets.erase(it);
  });
  if (updated.failed()) return context.failAtRunTime(updated.error());
  // An unknown id is reported only after the update, through fail rather than failAtRunTime.
  if (!kind) return context.fail(fmt::format("Kein platziertes Widget mit der Kennung {}", id));
  widgetkit::WidgetCenter::shared().reloadTimelines(*kind);
  return ExitStatus::ok;
}

ExitStatus installedCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 0, 0, "installed [--json]");
  if (counted.failed()) return context.fail(counted.error());
  auto path = installedWidgetsRegistry();
  if (!path) return context.fail(path.error());
  auto loaded = widgetkit::loadInstalledWidgets(path.value());
  if (!loaded) return context.failAtRunTime(loaded.error().localizedDescription);
  // --json writes the whole registry in its serialised form instead of the table below.
  if (options.json) {
    context.out << widgetkit::serializeInstalledWidgets(loaded.value());
    return ExitStatus::ok;
  }
  // An empty registry prints one line instead of nothing.
  if (loaded.value().empty()) context.out << "Keine Widgets platziert\n";
  for (const auto& w : loaded.value()) {
    // The registry is a file anyone may have edited: nothing in it may steer the terminal.
    context.out << fmt::format("{}  {}  {}  {}\n", foundation::terminalSafe(w.id), foundation::terminalSafe(w.kind),
                               widgetkit::shortFamilyName(w.family),
                               foundation::terminalSafe(widgetkit::configurationJSON(w.configuration)));
  }
  return ExitStatus::ok;
}

}  // namespace host
