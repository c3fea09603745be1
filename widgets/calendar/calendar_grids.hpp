// The two calendar grids of the Calendar widget: the week strip (seven days of the
// entry's week, up to two dots each) and the month grid (the entry's month from Monday
// to Sunday with title, weekday header and one linked cell per day, up to three dots).
// `DayCell` is one day of the month grid; the week numbers and weekday letters they
// head with come from calendar_weeks.hpp.
//
//   WeekStrip{.entry = entry};
//   MonthGrid{.entry = entry, .cell = 23, .showTitle = true};
#pragma once

#include "widgets/calendar/calendar_weeks.hpp"
#include "widgets/calendar/month_grid.hpp"
#include "widgets/calendar/week_strip.hpp"
