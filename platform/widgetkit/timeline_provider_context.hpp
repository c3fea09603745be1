// What the host tells a provider about the widget it asks for.
//
//   auto context = widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemLarge);
//   context.displaySize;   // {364, 382}
//   context.isPreview;     // false: a placed widget, not the widget gallery
#pragma once

#include "platform/widgetcenter/widget_family.hpp"

namespace widgetkit {

struct TimelineProviderContext {
  /// True when the widget is shown as a preview (widget gallery), not as a placed widget.
  bool isPreview = false;
  WidgetFamily family = WidgetFamily::systemSmall;
  Size displaySize = widgetkit::displaySize(WidgetFamily::systemSmall);

  /// A context whose display size matches the family.
  static TimelineProviderContext make(WidgetFamily family, bool isPreview = false) {
    return TimelineProviderContext{isPreview, family, widgetkit::displaySize(family)};
  }
};

}  // namespace widgetkit
