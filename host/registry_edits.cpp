/*
 * Checks a requested placement or change against the bundle, writes it to the registry file and
 * then asks for a reload of the widget's kind. `findWidgetKind` and `checkedFamily` check the kind
 * and size, `makeConfiguration` checks the settings, and `widgetkit::updateInstalledWidgets`
 * applies the change to the stored list. `placeWidget` checks everything before the update.
 * `changePlacedWidget` does its checks inside the update callback, so they run against the list as
 * read there. The callback cannot return an error, so it records one in a local `refused`, and
 * `mergeSettings` lays the edited settings over the stored ones.
 */
#include "host/registry_edits.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/foundation/uuid.hpp"
#include "host/configuration.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace host {

HostResult<const widgetkit::Widget*> findWidgetKind(const widgetkit::WidgetBundle& bundle, std::string_view kind) {
  if (const widgetkit::Widget* widget = bundle.widget(kind)) return widget;
  std::string known;
  // Joins the bundle's kinds with ", " for the message; an empty bundle leaves the list in
  // parentheses blank.
  for (const auto& w : bundle.widgets()) known += (known.empty() ? "" : ", ") + w.kind();
  return HostError{fmt::format("Unbekannte Widget-Art: {} (bekannt: {})", kind, known)};
}

HostResult<widgetkit::WidgetFamily> checkedFamily(const widgetkit::Widget& widget, std::optional<widgetkit::WidgetFamily> asked) {
  const auto& families = widget.declaration().supportedFamilies;
  // With no size asked for, the first declared family is used, so the declaration's order decides
  // the default.
  if (!asked) {
    if (families.empty()) return HostError{fmt::format("{} hat keine Größe", widget.kind())};
    return families.front();
  }
  if (!widget.supports(*asked)) {
    std::string offered;
    // Lists what the widget does offer by short name, e.g. "small, medium" when large was asked
    // for.
    for (auto f : families) offered += (offered.empty() ? "" : ", ") + std::string(widgetkit::shortFamilyName(f));
    return HostError{
        fmt::format("{} gibt es nicht in der Größe {} (nur {})", widget.kind(), widgetkit::shortFamilyName(*asked), offered)};
  }
  return *asked;
}

HostResult<std::filesystem::path> installedWidgetsRegistry() {
  auto path = widgetkit::installedWidgetsPath();
  // `installedWidgetsPath` yields nothing when neither environment variable is set, and this turns
  // that into a message the user can act on.
  if (!path) return HostError{"Kein Ordner für die Einstellungen bekannt (weder XDG_CONFIG_HOME noch HOME gesetzt)"};
  return *path;
}

appintents::ParameterAssignments mergeSettings(appintents::ParameterAssignments stored,
                                               const appintents::ParameterAssignments& changes) {
  for (const auto& change : changes) {
    // A linear search by name. For stored {rows=4} and changes {rows=7, title=x}, rows is replaced
    // in place and title is appended, giving {rows=7, title=x}. If a name appears twice in
    // `changes`, the second finds the first one's entry and wins.
    auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& s) { return s.first == change.first; });
    if (it != stored.end()) {
      it->second = change.second;
    } else {
      stored.push_back(change);
    }
  }
  return stored;
}

HostResult<widgetkit::InstalledWidget> placeWidget(const widgetkit::WidgetBundle& bundle, const std::filesystem::path& registry,
                                        std::string_view kind, widgetkit::WidgetFamily family,
                                        const appintents::ParameterAssignments& settings,
                                        const appintents::IntentRegistry& intents) {
  auto widget = findWidgetKind(bundle, kind);
  if (!widget) return widget.error();
  auto checked = checkedFamily(*widget.value(), family);
  if (!checked) return checked.error();
  // The built configuration is only used as a check and is then dropped; what gets stored is
  // `registrySettings(settings)`, the settings as given.
  if (auto configuration = makeConfiguration(*widget.value(), settings, intents); !configuration) {
    return configuration.error();
  }
  // Each placement gets a fresh UUID as its id, which `add` prints and `edit`/`remove` look up.
  widgetkit::InstalledWidget placed{foundation::UUID().uuidString(), widget.value()->kind(), family, registrySettings(settings)};
  // The new entry is appended inside the registry update, and the reload below is only asked for
  // once that write has succeeded.
  if (const auto updated = widgetkit::updateInstalledWidgets(registry, [&](auto& widgets) { widgets.push_back(placed); });
      updated.failed()) {
    return HostError::failure(updated.error());
  }
  widgetkit::WidgetCenter::shared().reloadTimelines(placed.kind);
  return placed;
}

HostResult<widgetkit::InstalledWidget> changePlacedWidget(const widgetkit::WidgetBundle& bundle, const std::filesystem::path& registry,
                                               std::string_view id, std::optional<widgetkit::WidgetFamily> family,
                                               const appintents::ParameterAssignments& changes,
                                               const appintents::IntentRegistry& intents) {
  // Checked inside the lock, so a change made meanwhile by another process is the one built on.
  HostOutcome refused;
  // Set only on the callback's success path, as a copy of the entry after the change.
  std::optional<widgetkit::InstalledWidget> changed;
  const auto updated = widgetkit::updateInstalledWidgets(registry, [&](std::vector<widgetkit::InstalledWidget>& widgets) {
    // Matches by exact id; if ids were duplicated, only the first entry would be changed.
    auto it = std::find_if(widgets.begin(), widgets.end(), [&](const widgetkit::InstalledWidget& w) { return w.id == id; });
    if (it == widgets.end()) {
      refused = HostOutcome::failure(HostError{fmt::format("Kein platziertes Widget mit der Kennung {}", id)});
      return;
    }
    auto widget = findWidgetKind(bundle, it->kind);
    if (!widget) {
      refused = HostOutcome::failure(widget.error());
      return;
    }
    // With no size given, the stored size is checked again, so a widget whose kind no longer
    // offers it is refused rather than kept.
    auto checked = checkedFamily(*widget.value(), family.value_or(it->family));
    if (!checked) {
      refused = HostOutcome::failure(checked.error());
      return;
    }
    // Stored settings come back as assignments and the changes are laid over them, so any name not
    // mentioned keeps its value.
    const auto settings = mergeSettings(settingsFromRegistry(it->configuration), changes);
    if (auto configuration = makeConfiguration(*widget.value(), settings, intents); !configuration) {
      refused = HostOutcome::failure(configuration.error());
      return;
    }
    // The entry is changed only after every check has passed, so a refused edit leaves the stored
    // size and settings exactly as they were.
    it->family = checked.value();
    it->configuration = registrySettings(settings);
    changed = *it;
  });
  // A failed write is reported before a refusal, because after a write failure the callback's
  // outcome is not the whole story.
  if (updated.failed()) return HostError::failure(updated.error());
  if (refused.failed()) return refused.error();
  // Reached when neither the write nor the callback failed; `changed` then holds the entry as
  // written.
  widgetkit::WidgetCenter::shared().reloadTimelines(changed->kind);
  return *changed;
}

}  // namespace host
