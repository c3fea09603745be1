// The Calendar widget's view: a `CalendarEntry` in the host's family, inside the widget
// shell. Small: a large date over the next two items; medium: date and week strip
// beside the agenda; large: month grid over the agenda; extra large: date and month grid
// beside a tall agenda. A tap opens the calendar at the entry's day, a day header or a
// month cell at its own day.
//
//   ui::View view = CalendarWidgetView{.entry = CalendarEntry::make(data, config, now)};
#pragma once

#include "platform/ui/view.hpp"
#include "widgets/calendar/calendar_entry.hpp"

namespace velloquin::calendar {

struct CalendarWidgetView {
  CalendarEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::calendar
