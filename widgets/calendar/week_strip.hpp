// The Calendar widget's week strip: the seven days of the entry's week, each with up to
// two dots for what happens on it.
//
//   WeekStrip{.entry = entry};
#pragma once

#include "platform/ui/view.hpp"
#include "widgets/calendar/calendar_entry.hpp"

namespace velloquin::calendar {

struct WeekStrip {
  CalendarEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::calendar
