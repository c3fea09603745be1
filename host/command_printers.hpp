// What the listing commands print, as text for people and as JSON for scripts: the
// bundle's widgets with their sizes and settings, a widget's timeline, and pick lists.
//
//   host::printWidgets(std::cout, bundle, /*json=*/true);
//   host::printTimeline(std::cout, report, /*json=*/false);   // "Zeitleiste von …"
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/appintents/app_entity.hpp"
#include "platform/foundation/date.hpp"
#include "platform/widgetkit/timeline.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

/// Every widget of the bundle: kind, name, description, sizes and settings.
void printWidgets(std::ostream& out, const widgetkit::WidgetBundle& bundle, bool json);

/// A widget's timeline as `timeline` shows it.
struct TimelineReport {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  foundation::Date now;
  const widgetkit::AnyTimeline* timeline = nullptr;
  /// The picture written for each entry, when any were.
  std::vector<std::string> files;
};
void printTimeline(std::ostream& out, const TimelineReport& report, bool json);

/// One line per entity: id, title and subtitle, separated by tabs.
void printEntities(std::ostream& out, const std::vector<appintents::EntitySummary>& entities);

}  // namespace host
