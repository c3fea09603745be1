#include "host/widget_catalogue.hpp"

namespace widgetkit {

std::string familyTitle(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "Klein";
    case WidgetFamily::systemMedium: return "Mittel";
    case WidgetFamily::systemLarge: return "Groß";
    case WidgetFamily::systemExtraLarge: return "Extragroß";
  }
  return "Klein";
}

std::vector<CatalogueItem> widgetCatalogue(const WidgetBundle& bundle) {
  std::vector<CatalogueItem> items;
  for (const auto& widget : bundle.widgets()) {
    const auto& d = widget.declaration();
    CatalogueItem item{d.kind, d.displayName, d.description, {}};
    for (const auto family : d.supportedFamilies) item.sizes.push_back({family, familyTitle(family), displaySize(family)});
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace widgetkit
