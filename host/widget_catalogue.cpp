/*
 * Builds the catalogue by walking the bundle's widgets in order, copying each declaration's kind,
 * name and description, and adding one size per supported family with that family's title and
 * point extent.
 */
#include "host/widget_catalogue.hpp"

namespace host {

std::vector<CatalogueItem> widgetCatalogue(const widgetkit::WidgetBundle& bundle) {
  std::vector<CatalogueItem> items;
  for (const auto& widget : bundle.widgets()) {
    const auto& d = widget.declaration();
    CatalogueItem item{d.kind, d.displayName, d.description, {}};
    for (const auto family : d.supportedFamilies) item.sizes.push_back({family, std::string(widgetkit::familyTitle(family)), widgetkit::displaySize(family)});
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace host
