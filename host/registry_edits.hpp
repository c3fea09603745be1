// Placing and changing widgets in the registry of placed widgets, checked against the
// bundle: the kind must be known, the size offered and the settings fit the widget's
// configuration. The command line and the windows both go through here, so a widget
// placed or edited either way is stored the same.
//
//   auto placed = host::placeWidget(bundle, registry, "BoardTasks", WidgetFamily::systemMedium,
//                                        {{"filter", "woche"}}, appintents::IntentRegistry::shared());
//   auto changed = host::changePlacedWidget(bundle, registry, placed.value().id,
//                                                WidgetFamily::systemLarge, {}, registry);
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/appintents/intent_registry.hpp"
#include "host/options.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

/// The widget of that kind; an error naming the known kinds otherwise.
HostResult<const widgetkit::Widget*> findWidgetKind(const widgetkit::WidgetBundle& bundle, std::string_view kind);

/// The size asked for, or the widget's first; refused when the widget lacks it.
HostResult<widgetkit::WidgetFamily> checkedFamily(const widgetkit::Widget& widget, std::optional<widgetkit::WidgetFamily> asked);

/// The registry's path, or the error that none is known.
HostResult<std::filesystem::path> installedWidgetsRegistry();

/// Adds a widget with a new id and asks for a reload of its kind.
HostResult<widgetkit::InstalledWidget> placeWidget(const widgetkit::WidgetBundle& bundle, const std::filesystem::path& registry,
                                        std::string_view kind, widgetkit::WidgetFamily family,
                                        const appintents::ParameterAssignments& settings,
                                        const appintents::IntentRegistry& intents);

/// Changes a placed widget's size (when given) and the named settings, keeping the
/// others, and asks for a reload of its kind. An empty value is stored as given: it
/// clears an optional choice.
HostResult<widgetkit::InstalledWidget> changePlacedWidget(const widgetkit::WidgetBundle& bundle, const std::filesystem::path& registry,
                                               std::string_view id, std::optional<widgetkit::WidgetFamily> family,
                                               const appintents::ParameterAssignments& changes,
                                               const appintents::IntentRegistry& intents);

/// The stored settings with `changes` laid over them: a name already there keeps its
/// place, a new one is added at the end.
appintents::ParameterAssignments mergeSettings(appintents::ParameterAssignments stored,
                                               const appintents::ParameterAssignments& changes);

}  // namespace host
