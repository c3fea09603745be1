// The Calendar widget's timeline provider: an entry now, one at each start and end of a
// timed item later today (at most 18), and one just after midnight, when the agenda,
// week strip and month grid move on. A new timeline is asked for after two hours, or a
// minute after midnight when that comes first.
//
//   auto timeline = CalendarProvider{}.timeline(CalendarConfigIntent(), context);
#pragma once

#include "intents/calendar_config_intent.hpp"
#include "platform/widgetkit/timeline_provider.hpp"
#include "widgets/calendar/calendar_entry.hpp"

namespace velloquin::calendar {

struct CalendarProvider {
  using Entry = CalendarEntry;
  using Intent = CalendarConfigIntent;

  /// From the sample snapshot and the default configuration; reads no file.
  CalendarEntry placeholder(const widgetkit::TimelineProviderContext& context) const;
  CalendarEntry snapshot(const CalendarConfigIntent& config,
                         const widgetkit::TimelineProviderContext& context) const;
  widgetkit::Timeline<CalendarEntry> timeline(
      const CalendarConfigIntent& config, const widgetkit::TimelineProviderContext& context) const;
};

static_assert(widgetkit::AppIntentTimelineProvider<CalendarProvider>);

}  // namespace velloquin::calendar
