// Weeks as the calendar grids count and head them: the week of the year and the
// weekday letters from Monday.
//
//   weekOfYear(day);              // 53 for 1 January 2021
//   weekdayLettersFromMonday();   // "M", "D", "M", "D", "F", "S", "S"
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/date.hpp"

namespace velloquin::calendar {

/// The week of the year of `date` in the shared calendar (ISO weeks: from Monday, at
/// least four days in the first week); 1 January 2021 lies in week 53.
int weekOfYear(foundation::Date date);

/// The narrow stand-alone weekday names of the calendar's locale, Monday first.
std::vector<std::string> weekdayLettersFromMonday();

}  // namespace velloquin::calendar
