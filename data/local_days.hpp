// Day numbers by plain civil arithmetic, and the shared calendar's local day boundaries
// remembered per thread: counting days for thousands of items then asks ICU once per
// distinct day instead of cloning a calendar for every item.
//
// The answers equal the shared calendar's own: day numbers are only given where its
// rules are the proleptic Gregorian ones, and boundaries come from the calendar itself.
//
//   if (auto n = LocalDays::dayNumber(2025, 3, 7)) {                 // 20154
//     const LocalDays::Day day = LocalDays::day(*n, 2025, 3, 7);     // start and length
//     const auto today = LocalDays::today(foundation::Date::now());  // today's number
//   }
#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/date.hpp"

namespace velloquin {

struct LocalDays {
  /// One local day of the shared calendar.
  struct Day {
    foundation::Date start;
    /// Seconds to the next day's start; 86400 unless the clocks change that day.
    double seconds = 0;
  };
  struct Today {
    std::int64_t number = 0;
    /// False when today begins later than 00:00 (a clock change at midnight).
    bool startsAtMidnight = false;
  };

  /// Days from 1970-01-01 to that Gregorian date; a day past the month's end rolls into
  /// the next month as the calendar does. Absent outside years 1600…9999, months 1…12
  /// and days 1…31, which are left to the calendar (its Julian dates before 1582 and its
  /// lenient reading of odd numbers).
  static std::optional<std::int64_t> dayNumber(std::int64_t year, std::int64_t month, std::int64_t day);

  /// The day that `number` names, given also as the year, month and day it came from.
  static Day day(std::int64_t number, int year, int month, int day);

  /// Today's day number at `now` in the shared calendar; absent where day numbers are.
  static std::optional<Today> today(foundation::Date now);

  /// True when the difference of day numbers `a` and `b` is what the calendar counts
  /// between them: both in 1900…2099 and no clock change between them skipping or
  /// repeating a midnight (where the calendar's count follows its own rules).
  static bool regularSpan(std::int64_t a, std::int64_t b);

  /// Forgets everything remembered, for a shared calendar made afresh (in another zone).
  static void forget();
};

}  // namespace velloquin
