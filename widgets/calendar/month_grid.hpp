// The Calendar widget's month grid: the entry's month from Monday to Sunday with title,
// weekday header and one linked cell per day with up to three dots. `DayCell` is one day
// of it.
//
//   MonthGrid{.entry = entry, .cell = 23, .showTitle = true};
#pragma once

#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"
#include "widgets/calendar/calendar_entry.hpp"

namespace velloquin::calendar {

struct MonthGrid {
  CalendarEntry entry;
  /// The cell size: the day number is 0.44 of it, its circle 0.82, the row 2 more.
  double cell = 0;
  /// The month, year and week above the grid.
  bool showTitle = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

struct DayCell {
  /// The start of the day.
  foundation::Date day;
  bool inMonth = false;
  bool isToday = false;
  bool isPast = false;
  bool weekend = false;
  /// The dots, at most three.
  std::vector<ui::Color> colors;
  double size = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::calendar
