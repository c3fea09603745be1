// One moment of the Today widget: the day plan to show at `date`. After midnight the
// plan the app wrote yesterday gives way to its "tomorrow" part; a plan of another day is
// shown but marked stale. Due items ticked off in a widget are already gone.
//
//   const TodayEntry entry = TodayEntry::make(WidgetData::load(false), foundation::Date::now());
//   if (!entry.connected) …   // no snapshot: the not-connected view
#pragma once

#include <optional>

#include "data/snapshot.hpp"
#include "data/widget_data.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::today {

struct TodayEntry {
  /// The moment the entry is shown for; the views take it as their "now".
  foundation::Date date;
  std::optional<DayPlan> plan;
  /// The data holds a snapshot, read from disk or the sample.
  bool connected = false;
  /// `plan` is neither today's nor yesterday's "tomorrow" promoted to today.
  bool stale = false;
  /// Without a snapshot: why, in German.
  std::string diagnosis = {};

  static TodayEntry make(const WidgetData& data, foundation::Date now);
};

}  // namespace velloquin::today
