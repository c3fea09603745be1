/*
 * Forwards a Widget's calls to its type-erased Behaviour functions, and answers family support
 * from the declaration.
 */
#include "platform/widgetkit/widget.hpp"

#include <algorithm>

namespace widgetkit {

bool Widget::supports(WidgetFamily family) const {
  const auto& families = declaration_.supportedFamilies;
  // This is a linear search, so an empty supportedFamilies list supports no family.
  return std::find(families.begin(), families.end(), family) != families.end();
}

AnyTimelineEntry Widget::placeholder(const TimelineProviderContext& context) const {
  return behaviour_.placeholder(context);
}

std::optional<AnyTimelineEntry> Widget::snapshot(const WidgetConfiguration& configuration,
                                                 const TimelineProviderContext& context) const {
  // Results pass through unchanged, so a snapshot or timeline the behaviour does not give reaches
  // the caller as absent.
  return behaviour_.snapshot(configuration, context);
}

std::optional<AnyTimeline> Widget::timeline(const WidgetConfiguration& configuration,
                                            const TimelineProviderContext& context) const {
  return behaviour_.timeline(configuration, context);
}

std::optional<WidgetView> Widget::view(const AnyTimelineEntry& entry) const { return behaviour_.view(entry); }

}  // namespace widgetkit
