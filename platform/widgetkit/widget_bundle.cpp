/*
 * Looks widgets up by kind in bundle order and returns the first match.
 */
#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit {

const Widget* WidgetBundle::widget(std::string_view kind) const {
  for (const auto& w : widgets_) {
    if (w.kind() == kind) return &w;
  }
  return nullptr;
}

}  // namespace widgetkit
