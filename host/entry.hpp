// Which of a widget's entries the host shows for a command: the timeline's entry at
// `now` (or a chosen one), the provider's preview, or its placeholder.
//
//   auto entry = host::chooseEntry(widget, configuration, WidgetFamily::systemMedium,
//                                       EntrySource::timeline, std::nullopt, Date::now());
#pragma once

#include <cstddef>
#include <optional>

#include "platform/foundation/date.hpp"
#include "host/options.hpp"
#include "platform/widgetkit/widget.hpp"

namespace host {

/// The widget's timeline, or why there is none.
HostResult<widgetkit::AnyTimeline> fetchTimeline(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
                                      widgetkit::WidgetFamily family);

/// `index` picks a timeline entry by its place in date order; it is refused with the
/// preview and the placeholder, which are single entries.
HostResult<widgetkit::AnyTimelineEntry> chooseEntry(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
                                         widgetkit::WidgetFamily family, EntrySource source,
                                         std::optional<std::size_t> index, foundation::Date now);

}  // namespace host
