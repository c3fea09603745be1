/*
 * Checks `DateKit` against fixed instants built in UTC, with the process zone pinned per test by
 * the `InZone` fixture so that local days and clock times are known. The tests cover four areas:
 * reading day texts and clock times; local day arithmetic (`ymd`, `nextMidnight`,
 * `daysFromToday`); the shared calendar's zone and week rules; and German wording. Tests that
 * calls `use` mid-way check that day arithmetic follows the newly pinned zone. Two tests start
 * many threads at once to check that a first use from several threads gives one calendar and that
 * formatting per call gives each thread its own text.
 */
#include "data/date_kit.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>
#include <string>
#include <vector>

#include "data/testing/calendar_in_zone.hpp"
#include "platform/foundation/time_zone.hpp"

namespace velloquin {
namespace {

using foundation::Date;
using foundation::TimeZone;

// A moment given in UTC, so expectations never depend on the machine's zone.
Date utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0) {
  using namespace std::chrono;
  // Adds hours and minutes to the UTC day, so `utc(2025, 3, 6, 23)` is 23:00 UTC on 6 March, which
  // is midnight starting 7 March in Berlin (UTC+1 in winter).
  const sys_seconds t = sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
  // The count of `sys_seconds` is whole seconds since 1970, which `Date` takes as a double.
  return Date{static_cast<double>(t.time_since_epoch().count())};
}

// Pins the process zone and makes the shared calendar start afresh in it.
class InZone : public ::testing::Test {
 protected:
  void use(const char* zone) {
    // Resetting first destroys the old `CalendarInZone` before the new one is built, so two pins
    // never exist at once.
    zone_.reset();
    zone_.emplace(zone);
  }
  // Every fixture test starts in Berlin, whose winter and summer offsets (+1, +2) give the UTC
  // hours used in the expectations.
  void SetUp() override { use("Europe/Berlin"); }

 private:
  // Optional so `use` can replace the pin mid-test.
  std::optional<testing::CalendarInZone> zone_;
};

using DateKitDay = InZone;

// Expected days are the UTC instants of Berlin local midnight. 30 February 2025 is 2 March, since
// February has 28 days, and its midnight is 1 March 23:00 UTC; month 13 becomes January 2026,
// whose midnight is 31 December 23:00 UTC.
TEST_F(DateKitDay, ReadsTheFirstTenCharactersAsYearMonthDay) {
  struct Case {
    std::optional<std::string> text;
    std::optional<Date> expected;
  };
  // The parts are split on "-" within the first ten user-perceived characters, and exactly three
  // must be numbers. In "2025-3-7T1" the third part is "7T1", and in "20-25-03-07" there are four
  // numbers. The accent case parses nowhere, which shows that characters are not counted as bytes.
  const std::vector<Case> cases = {
      {"2025-03-07", utc(2025, 3, 6, 23)},
      {"2025-03-07T14:15", utc(2025, 3, 6, 23)},       // rest after ten characters ignored
      {"2025-07-01", utc(2025, 6, 30, 22)},             // summer time: midnight is 22:00 UTC
      {"2025-13-01", utc(2025, 12, 31, 23)},            // the calendar rolls month 13 over
      {"2025-02-30", utc(2025, 3, 1, 23)},              // … and 30 February into March
      {"2025-03-7", std::nullopt},                      // nine characters
      {"2025-3-7T1", std::nullopt},                     // only two numbers remain
      {"2025/03/07", std::nullopt},                     // one part that is no number
      {"20-25-03-07", std::nullopt},                    // four numbers in ten characters
      {"2025-x-3-7", utc(2025, 3, 6, 23)},              // a part that is no number is skipped
      {"2025-03--7", utc(2025, 3, 6, 23)},              // … and so is an empty one
      {"2025-03-07\xCC\x81", std::nullopt},             // the accent belongs to the tenth character
      {"\xEF\xBC\x92" "025-03-07", std::nullopt},       // a full-width digit is no decimal digit
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Streams the text so a failing case names itself, absent texts as "(absent)".
    EXPECT_EQ(DateKit::day(c.text), c.expected) << c.text.value_or("(absent)");
  }
}

// A plain test without a zone, since `readDay` only reads numbers and never checks them against a
// calendar.
TEST(DateKitReadDay, GivesTheNumbersAsWritten) {
  const std::vector<std::pair<std::optional<std::string>, std::optional<DayText>>> cases = {
      {"2025-03-07", DayText{2025, 3, 7}},
      {"2025-03-07T14:15", DayText{2025, 3, 7}},
      {"2025-03-07 und mehr", DayText{2025, 3, 7}},
      {"0000-00-00", DayText{0, 0, 0}},
      {"2025-13-40", DayText{2025, 13, 40}},
      {"+025-03-07", DayText{25, 3, 7}},        // a sign is allowed
      {"2025-3-7-xy", DayText{2025, 3, 7}},     // shorter numbers, and a part that is none
      {"2025-3-7xyz", std::nullopt},            // "7xy" is no number: two remain
      {"2025-03-0a", std::nullopt},             // "0a" is no number: two remain
      {"2025-03-07\xCC\x81", std::nullopt},     // the accent belongs to the tenth character
      {"2025-03-07\xC3\xA9", DayText{2025, 3, 7}},  // a character of its own after the tenth
      {"2025-03-0", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DateKit::readDay(text), expected) << text.value_or("(absent)");
}

// Clock times are Berlin local, so 14:15 on 7 March is 13:15 UTC. A time that cannot be read or
// does not exist leaves the day start with `hasTime` false rather than failing the whole text.
TEST_F(DateKitDay, WhenAddsTheClockTimeAfterTheT) {
  struct Case {
    std::optional<std::string> text;
    std::optional<DateKit::When> expected;
  };
  const Date friday = utc(2025, 3, 6, 23);
  const std::vector<Case> cases = {
      {"2025-03-07", DateKit::When{friday, false}},
      {"2025-03-07T14:15", DateKit::When{utc(2025, 3, 7, 13, 15), true}},
      {"2025-03-07T10:30:00", DateKit::When{utc(2025, 3, 7, 9, 30), true}},  // seconds ignored
      {"2025-03-07T10", DateKit::When{friday, false}},                       // hour only
      {"2025-03-07T10:30Z", DateKit::When{friday, false}},                   // "30Z" is no number
      {"2025-03-07T25:00", DateKit::When{friday, false}},                    // no such hour
      {"2025-03-07T10:60", DateKit::When{friday, false}},                    // no such minute
      {"2025-03-07T+10:30", DateKit::When{utc(2025, 3, 7, 9, 30), true}},    // a sign is allowed
      {"2025-03-07T--10:30", DateKit::When{friday, false}},                  // two signs are not
      {"2025-03-07T9999999999:10:30", DateKit::When{friday, false}},         // a huge hour is still the hour
      {"2025-03-07T", DateKit::When{friday, false}},
      {"2025-03-07 14:15", DateKit::When{friday, false}},                    // no "T"
      // Clocks go forward at 02:00: the next valid time is 03:00 summer time.
      {"2025-03-30T02:30", DateKit::When{utc(2025, 3, 30, 1, 0), true}},
      // Clocks go back at 03:00: 02:30 happens twice, the first (summer time) counts.
      {"2025-10-26T02:30", DateKit::When{utc(2025, 10, 26, 0, 30), true}},
      {"2025-3-7T10:00", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  // Presence is asserted first so the loop stops before dereferencing an empty expected value.
  for (const auto& c : cases) {
    const auto got = DateKit::when(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text.value_or("(absent)");
    if (got) {
      EXPECT_EQ(got->date, c.expected->date) << *c.text;
      EXPECT_EQ(got->hasTime, c.expected->hasTime) << *c.text;
    }
  }
}

// 23:30 UTC on 6 March is 00:30 on the 7th in Berlin. After switching zones, 03:00 UTC is 22:00
// the day before in New York (UTC-5).
TEST_F(DateKitDay, YmdNamesTheLocalDayNotTheUtcDay) {
  EXPECT_EQ(DateKit::ymd(utc(2025, 3, 6, 23, 30)), "2025-03-07");  // 00:30 in Berlin
  EXPECT_EQ(DateKit::ymd(utc(2025, 3, 6, 22, 59)), "2025-03-06");
  use("America/New_York");
  EXPECT_EQ(DateKit::ymd(utc(2025, 3, 7, 3, 0)), "2025-03-06");   // 22:00 the evening before
  EXPECT_EQ(DateKit::ymd(*DateKit::day(std::string("0999-01-02"))), "0999-01-02");  // padded
}

// On 30 March Berlin's day has 23 hours, so the next midnight is 22:00 UTC, not 23:00. On 26
// October it has 25 hours, so adding a fixed 24 hours from day start would miss both.
TEST_F(DateKitDay, NextMidnightAddsACalendarDay) {
  struct Case {
    Date after;
    Date expected;
  };
  const std::vector<Case> cases = {
      {utc(2025, 3, 7, 22, 59), utc(2025, 3, 7, 23)},   // 23:59 → next day's start
      {utc(2025, 3, 6, 23), utc(2025, 3, 7, 23)},       // exactly midnight → the following one
      {utc(2025, 3, 30, 10), utc(2025, 3, 30, 22)},     // 23-hour day
      {utc(2025, 10, 26, 10), utc(2025, 10, 26, 23)},   // 25-hour day
      {utc(2025, 12, 31, 12), utc(2025, 12, 31, 23)},   // into the next year
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateKit::nextMidnight(c.after), c.expected) << DateKit::ymd(c.after);
  }
}

TEST_F(DateKitDay, NextMidnightWhereTheDayStartsAtOneOClock) {
  // São Paulo moved its clocks from 00:00 to 01:00 on 4 November 2018.
  use("America/Sao_Paulo");
  // Noon on 3 November local (UTC-3) is followed by a day that starts at 01:00 summer time
  // (UTC-2), which is 03:00 UTC.
  EXPECT_EQ(DateKit::nextMidnight(utc(2018, 11, 3, 15)), utc(2018, 11, 4, 3));
  EXPECT_EQ(DateKit::day(std::string("2018-11-04")), utc(2018, 11, 4, 3));
}

// Both the first and last minutes of Friday give the same counts. From 7 to 31 March there are 24
// days but one hour fewer than 24 × 24 hours, so dividing elapsed seconds by 86400 would give 23.
// 2024-03-07 is 365 days back because 29 February 2024 lies before it.
TEST_F(DateKitDay, DaysFromTodayCountsCalendarDaysWhateverTheHour) {
  const Date lateFriday = utc(2025, 3, 7, 22, 30);  // 23:30 in Berlin
  const Date earlyFriday = utc(2025, 3, 6, 23, 5);  // 00:05 in Berlin
  EXPECT_EQ(DateKit::daysFromToday("2025-03-08", lateFriday), 1);
  EXPECT_EQ(DateKit::daysFromToday("2025-03-08", earlyFriday), 1);
  EXPECT_EQ(DateKit::daysFromToday("2025-03-07", lateFriday), 0);
  EXPECT_EQ(DateKit::daysFromToday("2025-03-06T23:59", earlyFriday), -1);
  EXPECT_EQ(DateKit::daysFromToday("2025-03-31", lateFriday), 24);  // across the clock change
  EXPECT_EQ(DateKit::daysFromToday("2024-03-07", lateFriday), -365);
  EXPECT_EQ(DateKit::daysFromToday("morgen", lateFriday), std::nullopt);
  EXPECT_EQ(DateKit::daysFromToday(std::nullopt, lateFriday), std::nullopt);
}

TEST_F(DateKitDay, CalendarKeepsTheZoneOfItsFirstUse) {
  EXPECT_EQ(DateKit::calendar().timeZone().identifier(), "Europe/Berlin");
  // Sets the zone directly instead of through `use`, so the shared calendar is not made afresh and
  // keeps Berlin.
  TimeZone::setCurrent(TimeZone::named("America/New_York"));
  EXPECT_EQ(DateKit::calendar().timeZone().identifier(), "Europe/Berlin");
  // `ymd` goes through the shared calendar: 03:00 UTC is 04:00 on 7 March in Berlin, while in New
  // York it would be the 6th.
  EXPECT_EQ(DateKit::ymd(utc(2025, 3, 7, 3, 0)), "2025-03-07");
  // Formatters are made per call, so they follow the zone of the moment.
  EXPECT_EQ(DateKit::format(utc(2025, 3, 7, 3, 0), "d"), "6");
  EXPECT_EQ(DateKit::time(utc(2025, 3, 7, 3, 0)), "22:00");
}

TEST_F(DateKitDay, CalendarWeeksAreIsoWeeks) {
  const auto cal = DateKit::calendar();
  // Weekday 2 is Monday in a numbering where Sunday is 1, and at least four days in the first week
  // is the ISO rule.
  EXPECT_EQ(cal.firstWeekday(), 2);
  EXPECT_EQ(cal.minimumDaysInFirstWeek(), 4);
  EXPECT_EQ(DateKit::locale().getName(), std::string("de_DE"));
}

TEST_F(DateKitDay, ConcurrentFirstUsesAgree) {
  // Drops the shared calendar so the eight threads race to make it first.
  testing::forgetSharedCalendar();
  std::vector<std::optional<Date>> days(8);
  std::vector<std::string> labels(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Each thread writes only its own slot, and the results are read only after every join.
    threads.emplace_back([&, i] {
      days[i] = DateKit::day(std::string("2025-03-30"));
      labels[i] = DateKit::dayLabel(utc(2025, 3, 5, 12), utc(2025, 3, 7, 8));
    });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < days.size(); ++i) {
    // The clocks change at 02:00 on 30 March, so that day still starts in winter time, at 23:00
    // UTC the day before.
    EXPECT_EQ(days[i], utc(2025, 3, 29, 23));
    EXPECT_EQ(labels[i], "Mittwoch, 5. März");
  }
}

using DateKitWording = InZone;

TEST_F(DateKitWording, DueShort) {
  const Date friday = utc(2025, 3, 7, 8);  // Friday 7 March 2025, 09:00
  // From 5 February to 7 March is 30 days. Days two to six ahead give a short weekday, with 13
  // March six days ahead. From seven days on, day and month are shown, with no year even in 2026.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"2025-02-05", "seit 30 T."},
      {"2025-03-05", "seit 2 T."},
      {"2025-03-06", "Gestern"},
      {"2025-03-07", "Heute"},
      {"2025-03-08", "Morgen"},
      {"2025-03-09", "So"},
      {"2025-03-13", "Do"},
      {"2025-03-14", "14. März"},
      {"2025-05-01T12:00", "1. Mai"},
      {"2026-01-09", "9. Jan."},
      {"bald", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(DateKit::dueShort(text, friday), expected) << text;
  }
  EXPECT_EQ(DateKit::dueShort(std::nullopt, friday), std::nullopt);
}

// Any instant inside Friday's Berlin day, from 23:00 UTC on the 6th to 22:59 UTC on the 7th, is
// "Heute". Days ahead give a weekday alone, while days before yesterday also get day and month.
TEST_F(DateKitWording, DayLabel) {
  const Date friday = utc(2025, 3, 7, 8);
  const std::vector<std::pair<Date, std::string>> cases = {
      {utc(2025, 3, 7, 22, 59), "Heute"},
      {utc(2025, 3, 6, 23), "Heute"},
      {utc(2025, 3, 8, 12), "Morgen"},
      {utc(2025, 3, 6, 12), "Gestern"},
      {utc(2025, 3, 9, 12), "Sonntag"},
      {utc(2025, 3, 13, 12), "Donnerstag"},
      {utc(2025, 3, 5, 12), "Mittwoch, 5. März"},  // two days ago: with day and month
      {utc(2025, 3, 14, 12), "Freitag, 14. März"},
      {utc(2025, 10, 1, 12), "Mittwoch, 1. Okt."},
  };
  for (const auto& [date, expected] : cases) {
    EXPECT_EQ(DateKit::dayLabel(date, friday), expected) << DateKit::ymd(date);
  }
}

// No zone needed: only a count is worded. The magnitude of `INT_MIN` exceeds `INT_MAX`, and the
// expectation asks for all of it.
TEST(DateKitCountdown, WordsDaysInLowerCase) {
  const std::vector<std::pair<int, std::string>> cases = {
      {-5, "vor 5 Tagen"}, {-2, "vor 2 Tagen"}, {-1, "gestern"}, {0, "heute"},
      {1, "morgen"},       {2, "in 2 Tagen"},   {365, "in 365 Tagen"},
      {1176, "in 1.176 Tagen"},  // counts grouped as German text groups them
      {INT_MIN, "vor 2.147.483.648 Tagen"},
  };
  for (const auto& [days, expected] : cases) EXPECT_EQ(DateKit::countdown(days), expected) << days;
}

TEST_F(DateKitWording, FormatDerivesGermanPatternsFromSkeletons) {
  // Noon in Berlin, so no zone offset can move the instant into another day.
  const Date friday = utc(2025, 3, 7, 11);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"EEE", "Fr"},           {"dMMM", "7. März"},         {"EEEE", "Freitag"},
      {"EEEEdMMM", "Freitag, 7. März"},                     {"EEEE, d. MMMM", "Freitag, 7. März"},
      {"EEEEE", "F"},          {"MMMM", "März"},            {"MMM", "Mär"},
      {"y", "2025"},           {"d", "7"},                  {"dMMMM", "7. März"},
      {"EEEdMMM", "Fr., 7. März"},
  };
  for (const auto& [skeleton, expected] : cases) {
    EXPECT_EQ(DateKit::format(friday, skeleton), expected) << skeleton;
  }
}

TEST_F(DateKitWording, GermanWeekdayAndMonthNames) {
  std::vector<std::string> weekdays;
  // 3 March 2025 is a Monday, so the seven days run Monday to Sunday. Noon UTC keeps each in its
  // day.
  for (int i = 0; i < 7; ++i) weekdays.push_back(DateKit::format(utc(2025, 3, 3 + i, 12), "EEEE"));
  EXPECT_THAT(weekdays, ::testing::ElementsAre("Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
                                               "Samstag", "Sonntag"));
  std::vector<std::string> months;
  std::vector<std::string> shortMonths;
  for (unsigned m = 1; m <= 12; ++m) {
    months.push_back(DateKit::format(utc(2025, m, 15, 12), "MMMM"));
    shortMonths.push_back(DateKit::format(utc(2025, m, 15, 12), "dMMM"));
  }
  EXPECT_THAT(months, ::testing::ElementsAre("Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                             "August", "September", "Oktober", "November", "Dezember"));
  EXPECT_THAT(shortMonths,
              ::testing::ElementsAre("15. Jan.", "15. Feb.", "15. März", "15. Apr.", "15. Mai", "15. Juni",
                                     "15. Juli", "15. Aug.", "15. Sept.", "15. Okt.", "15. Nov.", "15. Dez."));
}

TEST_F(DateKitWording, TimeIsTwentyFourHourLocalTime) {
  EXPECT_EQ(DateKit::time(utc(2025, 3, 7, 13, 5)), "14:05");
  EXPECT_EQ(DateKit::time(utc(2025, 7, 7, 13, 5)), "15:05");  // summer time
  // 23:00 UTC on 6 March is Berlin midnight, written with both digits as "00:00".
  EXPECT_EQ(DateKit::time(utc(2025, 3, 6, 23, 0)), "00:00");
  use("UTC");
  EXPECT_EQ(DateKit::time(utc(2025, 3, 7, 13, 5)), "13:05");
}

TEST_F(DateKitWording, EveryCallFollowsTheZoneCurrentThen) {
  // Half past midnight on Saturday in Berlin is Friday evening in New York.
  const Date moment = utc(2025, 3, 7, 23, 30);
  // Zones alternate so that each call has to follow the pin of that moment rather than one left
  // from an earlier call.
  const std::vector<std::tuple<const char*, std::string, std::string, std::string>> cases = {
      {"Europe/Berlin", "Samstag", "00:30", "8. März"},
      {"America/New_York", "Freitag", "18:30", "7. März"},
      {"Europe/Berlin", "Samstag", "00:30", "8. März"},
      {"UTC", "Freitag", "23:30", "7. März"},
      {"America/New_York", "Freitag", "18:30", "7. März"},
  };
  for (const auto& [zone, weekday, clock, day] : cases) {
    use(zone);
    EXPECT_EQ(DateKit::format(moment, "EEEE"), weekday) << zone;
    EXPECT_EQ(DateKit::time(moment), clock) << zone;
    EXPECT_EQ(DateKit::format(moment, "dMMM"), day) << zone;
  }
}

TEST_F(DateKitWording, ThreadsFormattingAtOnceGetTheirOwnTexts) {
  std::vector<Date> moments;
  std::vector<std::string> expected;
  // Moments step five days and 611 seconds apart, so weekday, date and clock differ between
  // neighbours. The expected texts are made serially on this thread before any other thread
  // starts.
  for (int i = 0; i < 60; ++i) {
    moments.push_back(utc(2025, 1, 1).addingSeconds(i * 86400.0 * 5 + i * 611.0));
    expected.push_back(DateKit::format(moments.back(), "EEEEdMMM") + " " + DateKit::time(moments.back()) + " " +
                       DateKit::number(i * 1.25, 1));
  }
  std::vector<std::vector<std::string>> got(6);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < got.size(); ++t) {
    threads.emplace_back([&, t] {
      // Earlier rounds only add load. Just the fifth round's texts are kept and compared.
      for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < moments.size(); ++i) {
          // Each thread walks the moments from its own start, so threads differ at each step.
          const std::size_t k = (i + t * 7) % moments.size();
          const std::string text = DateKit::format(moments[k], "EEEEdMMM") + " " + DateKit::time(moments[k]) +
                                   " " + DateKit::number(static_cast<double>(k) * 1.25, 1);
          if (round == 4) got[t].push_back(text);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (std::size_t t = 0; t < got.size(); ++t) {
    ASSERT_EQ(got[t].size(), moments.size());
    for (std::size_t i = 0; i < moments.size(); ++i) {
      EXPECT_EQ(got[t][i], expected[(i + t * 7) % moments.size()]) << "thread " << t << ", item " << i;
    }
  }
}

TEST(DateKitNumber, GermanSeparatorsAndHalfToEven) {
  struct Case {
    double value;
    int decimals;
    std::string expected;
  };
  // Ties go to even: 2.5 gives 2, 3.5 gives 4, and 0.125, which is exact in binary, gives 0,12.
  // Trailing fraction zeros are dropped, so 1.0 with one decimal is "1".
  const std::vector<Case> cases = {
      {25400, 0, "25.400"},      {1234567.891, 2, "1.234.567,89"}, {2.5, 0, "2"},
      {3.5, 0, "4"},             {0.125, 2, "0,12"},               {1.0, 1, "1"},
      {1.369, 1, "1,4"},         {1.25, 3, "1,25"},                {-1500, 0, "-1.500"},
      {0, 2, "0"},               {2.7, -1, "3"},  // negative decimals count as none
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateKit::number(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
  }
}

TEST(DateKitInterval, ShortGermanSpans) {
  // Anything under about ten minutes, zero or negative gives "10 Min.". Below one day hours are
  // used, so 0.99 days (23.76 h) is "24 Std.". Days round halves up (2.5 gives 3), unlike
  // `number`. Months are days / 30 rounded (44 gives 1, 45 gives 2), and years are days / 365 with
  // one decimal (500 gives 1,4).
  const std::vector<std::pair<double, std::string>> cases = {
      {0.01, "10 Min."}, {0, "10 Min."},       {-4, "10 Min."},     {1.0 / 24, "1 Std."},
      {0.5, "12 Std."},  {0.99, "24 Std."},    {1, "1 T."},         {2.5, "3 T."},
      {29.4, "29 T."},   {29.5, "30 T."},      {30, "1 Mon."},      {44, "1 Mon."},
      {45, "2 Mon."},    {364, "12 Mon."},     {365, "1 J."},       {500, "1,4 J."},
      {730, "2 J."},     {5000, "13,7 J."},
  };
  for (const auto& [days, expected] : cases) EXPECT_EQ(DateKit::interval(days), expected) << days;
}

}  // namespace
}  // namespace velloquin
