/*
 * Tests the calendar in the Berlin zone with Monday first and the ISO four-day rule. They check
 * local fields, day addition across the spring clock change, month-end pinning, whole-unit
 * differences, and clock-range checks for setting a time.
 */
#include "platform/foundation/calendar.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// The test dereferences the zone lookup directly, so it needs Europe/Berlin to be present in the
// zone data.
Calendar berlin() { return Calendar::gregorian("de_DE", *TimeZone::named("Europe/Berlin"), 2, 4); }

TEST(Calendar, ComponentsAreLocal) {
  // 2025-03-09 23:30 UTC is Monday 00:30 in Berlin.
  const auto c = berlin().components(Date{1741563000});
  EXPECT_EQ(c.year, 2025);
  EXPECT_EQ(c.month, 3);
  EXPECT_EQ(c.day, 10);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.minute, 30);
  EXPECT_EQ(c.weekday, 2);  // Sunday counts as 1
}

TEST(Calendar, AddingDaysKeepsTheClockTimeAcrossAChange) {
  const auto cal = berlin();
  const Date saturdayNoon{1743246000};  // 2025-03-29 12:00 CET
  const auto sundayNoon = cal.adding(CalendarUnit::day, 1, saturdayNoon);
  ASSERT_TRUE(sundayNoon);
  // Berlin moves its clocks forward on 2025-03-30, so one calendar day from Saturday noon to
  // Sunday noon lasts 23 hours.
  EXPECT_EQ(sundayNoon->timeIntervalSince(saturdayNoon), 23 * 3600);
  EXPECT_EQ(cal.components(*sundayNoon).hour, 12);
  // February has no 31st, so the result is pinned to 28 Feb at the same local time.
  EXPECT_EQ(cal.adding(CalendarUnit::month, 1, Date{1738321200}),  // 31 Jan 12:00 → 28 Feb 12:00
            Date{1740740400});
}

TEST(Calendar, DifferenceCountsWholeUnitsInBothDirections) {
  const auto cal = berlin();
  const Date a{1741305600};
  // 86,399 seconds is one second short of a day and counts as 0 days; going back a full day counts
  // as −1.
  EXPECT_EQ(cal.difference(CalendarUnit::day, a, a.addingSeconds(86'399)), 0);
  EXPECT_EQ(cal.difference(CalendarUnit::day, a, a.addingSeconds(-86'400)), -1);
  EXPECT_EQ(cal.difference(CalendarUnit::hour, a, a.addingSeconds(7'200)), 2);
}

TEST(Calendar, SettingATimeOutsideTheClockGivesNothing) {
  const auto cal = berlin();
  const Date a{1741305600};
  EXPECT_EQ(cal.bySettingTime(24, 0, 0, a), std::nullopt);
  EXPECT_EQ(cal.bySettingTime(-1, 0, 0, a), std::nullopt);
  EXPECT_EQ(cal.bySettingTime(10, 0, 60, a), std::nullopt);
  EXPECT_TRUE(cal.bySettingTime(23, 59, 59, a));
}

}  // namespace
}  // namespace foundation
