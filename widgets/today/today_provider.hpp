// The Today widget's timeline provider: sixteen entries a quarter hour apart from one
// read of the data, so the current slot, free time and relative texts move on by
// themselves; a new timeline is asked for after the last one (3 h 45 min later).
//
//   TodayProvider{}.getTimeline(context, [](widgetkit::Timeline<TodayEntry> t) { … });
#pragma once

#include "platform/widgetkit/timeline_provider.hpp"
#include "widgets/today/today_entry.hpp"

namespace velloquin::today {

struct TodayProvider {
  using Entry = TodayEntry;

  /// From the sample snapshot; reads no file.
  TodayEntry placeholder(const widgetkit::TimelineProviderContext& context) const;
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   widgetkit::EntryCompletion<TodayEntry> completion) const;
  void getTimeline(const widgetkit::TimelineProviderContext& context,
                   widgetkit::TimelineCompletion<TodayEntry> completion) const;
};

static_assert(widgetkit::TimelineProvider<TodayProvider>);

}  // namespace velloquin::today
