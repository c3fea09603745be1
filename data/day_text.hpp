// The year, month and day a day text ("2025-03-07…") names, as numbers: read once from the
// text and counted from again and again (the numbers as written, not yet checked against
// a calendar: month 13 still rolls over when a day is made of them).
//
//   if (const auto due = DateKit::readDay(task.due)) DateKit::daysFromToday(*due, now);
#pragma once

namespace velloquin {

struct DayText {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const DayText&, const DayText&) = default;
};

}  // namespace velloquin
