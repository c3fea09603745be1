// The Today widget's view: the day plan of a `TodayEntry` in the host's family, inside
// the widget shell. Small shows the slot running now (or next) over the day bar, medium
// adds the following slots and the due items, large and extra large the whole day with
// working hours, due items, tomorrow and a note when the plan is outdated. A tap opens
// the calendar at the entry's day; due rows tick off in place.
//
//   ui::View view = TodayWidgetView{.entry = TodayEntry::make(data, now)};
#pragma once

#include "platform/ui/view.hpp"
#include "widgets/today/today_entry.hpp"

namespace velloquin::today {

struct TodayWidgetView {
  TodayEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
