// The day arithmetic that spares the calendar per item must give exactly what asking
// the calendar for every item gives: a large table of day texts and moments in zones
// with clock changes at 02:00, at midnight, by half an hour, and a skipped day.
#include "data/local_days.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "platform/foundation/calendar.hpp"
#include "data/testing/calendar_in_zone.hpp"
#include "platform/foundation/time_zone.hpp"

namespace velloquin {
namespace {

using foundation::Calendar;
using foundation::CalendarUnit;
using foundation::Date;
using foundation::TimeZone;

struct DayText {
  int year, month, day;
  int hour = -1, minute = 0;  // hour -1: no time

  std::string text() const {
    std::string t = fmt::format("{:04}-{:02}-{:02}", year, month, day);
    if (hour >= 0) t += fmt::format("T{:02}:{:02}", hour, minute);
    return t;
  }
};

// What DateKit answered when it asked the calendar for every single item.
struct CalendarPerItem {
  Calendar cal;

  std::optional<Date> day(const DayText& d) const {
    foundation::DateComponents c;
    c.year = d.year;
    c.month = d.month;
    c.day = d.day;
    return cal.date(c);
  }
  std::optional<DateKit::When> when(const DayText& d) const {
    const auto start = day(d);
    if (!start) return std::nullopt;
    if (d.hour < 0) return DateKit::When{*start, false};
    if (const auto at = cal.bySettingTime(d.hour, d.minute, 0, *start)) return DateKit::When{*at, true};
    return DateKit::When{*start, false};
  }
  std::optional<int> daysFromToday(const DayText& d, Date now) const {
    const auto target = day(d);
    if (!target) return std::nullopt;
    return cal.difference(CalendarUnit::day, cal.startOfDay(now), *target);
  }
};

// Days of `year` whose length is not 24 hours in `cal`, as texts.
std::vector<DayText> clockChangeDays(const Calendar& cal, int year) {
  std::vector<DayText> found;
  foundation::DateComponents c;
  c.year = year;
  c.month = 1;
  c.day = 1;
  Date start = *cal.date(c);
  for (int i = 0; i < 366; ++i) {
    const Date next = *cal.adding(CalendarUnit::day, 1, start);
    if (next.secondsSince1970 - start.secondsSince1970 != 86400) {
      const auto local = cal.components(start);
      found.push_back({*local.year, *local.month, *local.day});
    }
    start = next;
  }
  return found;
}

std::vector<DayText> tableFor(const Calendar& cal) {
  std::vector<DayText> days = {
      // leap days, and the 29th of February of years that have none
      {2024, 2, 29}, {2000, 2, 29}, {2100, 2, 29}, {1900, 2, 29}, {2025, 2, 28}, {2025, 2, 29},
      // year ends
      {2024, 12, 31}, {2025, 1, 1}, {1999, 12, 31}, {2000, 1, 1}, {2037, 12, 31}, {2038, 1, 19},
      // days past the month's end and numbers the calendar rolls over
      {2025, 2, 30}, {2025, 4, 31}, {2025, 1, 0}, {2025, 1, 32}, {2025, 0, 10}, {2025, 13, 1},
      {2025, 12, 99}, {2025, 99, 1},
      // far dates, around the calendar's switch from Julian days, and past four digits
      {1, 1, 1}, {1000, 6, 15}, {1582, 10, 4}, {1582, 10, 10}, {1582, 10, 15}, {1599, 12, 31},
      {1600, 1, 1}, {1600, 2, 29}, {1700, 2, 29}, {1970, 1, 1}, {1969, 12, 31}, {2999, 7, 4},
      {9999, 12, 31},
  };
  for (const int year : {1996, 2011, 2017, 2018, 2024, 2025, 2026}) {
    for (const DayText& change : clockChangeDays(cal, year)) {
      days.push_back({change.year, change.month, change.day - 1});
      days.push_back(change);
      days.push_back({change.year, change.month, change.day + 1});
    }
  }
  // Every day text also with times: midnight, the small hours the clocks jump over,
  // the last minute of the day, and clock values out of range.
  std::vector<DayText> all;
  for (const DayText& d : days) {
    all.push_back(d);
    for (const auto& [h, m] : std::vector<std::pair<int, int>>{{0, 0}, {0, 30}, {1, 0}, {2, 30}, {3, 0}, {12, 0}, {23, 59}, {24, 0}, {10, 60}}) {
      all.push_back({d.year, d.month, d.day, h, m});
    }
  }
  return all;
}

// Moments to count from, on days of the table: the day's start, two and a half hours in
// (past a clock change in the small hours) and its last second.
std::vector<Date> momentsFor(const Calendar& cal, const std::vector<DayText>& table) {
  std::set<double> seen;
  for (const DayText& d : table) {
    if (d.hour >= 0 || (d.year != 2000 && d.year != 2011 && d.year != 2025)) continue;
    foundation::DateComponents c;
    c.year = d.year;
    c.month = d.month;
    c.day = d.day;
    const Date start = *cal.date(c);
    const Date next = *cal.adding(CalendarUnit::day, 1, start);
    for (const double offset : {0.0, 2.5 * 3600}) seen.insert(start.secondsSince1970 + offset);
    seen.insert(next.secondsSince1970 - 1);
  }
  std::vector<Date> moments;
  for (const double s : seen) moments.push_back(Date{s});
  return moments;
}

class LocalDaysMatchTheCalendar : public ::testing::TestWithParam<const char*> {
 protected:
  testing::CalendarInZone zone{GetParam()};
};

TEST_P(LocalDaysMatchTheCalendar, DayWhenAndDaysFromToday) {
  const CalendarPerItem reference{Calendar::gregorian("de_DE", TimeZone::current(), 2, 4)};
  const std::vector<DayText> table = tableFor(reference.cal);
  const std::vector<Date> moments = momentsFor(reference.cal, table);
  ASSERT_GT(moments.size(), 20u);

  int mismatches = 0;
  for (const DayText& d : table) {
    const std::string text = d.text();
    if (d.hour < 0) {
      EXPECT_EQ(DateKit::day(text), reference.day(d)) << text;
    }
    EXPECT_EQ(DateKit::when(text), reference.when(d)) << text;
    if (d.hour > 0) continue;  // the time plays no part in counting days
    for (const Date now : moments) {
      const auto expected = reference.daysFromToday(d, now);
      if (DateKit::daysFromToday(text, now) != expected && ++mismatches <= 10) {
        ADD_FAILURE() << text << " from " << now.secondsSince1970 << ": expected "
                      << (expected ? std::to_string(*expected) : "none");
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalDaysMatchTheCalendar,
                         ::testing::Values("Europe/Berlin", "America/New_York", "America/Sao_Paulo",
                                           "America/Havana", "Asia/Beirut", "Australia/Lord_Howe",
                                           "Pacific/Apia", "Asia/Tehran", "UTC"),
                         [](const ::testing::TestParamInfo<const char*>& zone) {
                           std::string name = zone.param;
                           for (char& c : name) if (c == '/') c = '_';
                           return name;
                         });

TEST(LocalDaysNumber, CountsFrom1970AndRollsOverOnlyWithinAMonth) {
  struct Case {
    int year, month, day;
    std::optional<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {1970, 1, 1, 0},       {1969, 12, 31, -1},    {2000, 3, 1, 11017},   {2000, 2, 29, 11016},
      {2025, 3, 7, 20154},   {2025, 2, 29, 20148},  {2025, 3, 1, 20148},   {1600, 1, 1, -135140},
      {9999, 12, 31, 2932896}, {1599, 12, 31, std::nullopt}, {10000, 1, 1, std::nullopt},
      {2025, 0, 1, std::nullopt}, {2025, 13, 1, std::nullopt}, {2025, 1, 0, std::nullopt},
      {2025, 1, 32, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalDays::dayNumber(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace velloquin
