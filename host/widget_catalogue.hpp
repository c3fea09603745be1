// What the "Widgets hinzufügen" window lists: every widget of the bundle in its order,
// with name, description and each size it offers (with that size's extent in points).
//
//   for (const auto& item : host::widgetCatalogue(bundle)) {
//     item.displayName;          // "ToDos"
//     item.sizes[0].family;      // WidgetFamily::systemSmall
//   }
#pragma once

#include <string>
#include <vector>

#include "platform/widgetkit/widget_bundle.hpp"
#include "platform/widgetcenter/widget_family.hpp"

namespace host {

struct CatalogueSize {
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  /// "Klein", "Mittel", "Groß", "Extragroß".
  std::string title;
  widgetkit::Size points;
};

struct CatalogueItem {
  std::string kind;
  std::string displayName;
  std::string description;
  std::vector<CatalogueSize> sizes;
};

std::vector<CatalogueItem> widgetCatalogue(const widgetkit::WidgetBundle& bundle);

}  // namespace host
