/*
 * Table-driven tests for the clock-text helpers. Each case table pairs an input with the expected
 * result and reports the failing input on mismatch.
 */
#include "widgets/today/clock_text.hpp"

#include <gtest/gtest.h>

#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::today {
namespace {

using Text = std::optional<std::string>;

TEST(Minutes, ReadsClockTextsAndRefusesAnythingElse) {
  // Parts need not be zero-padded, empty parts between colons are skipped, and any sign, blank or
  // letter that parseSignedDecimal rejects makes the whole text absent.
  const struct {
    Text text;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"9:05", 545},       {"09:5", 545},        {"10::30", 630},     {"24:00", 1440},
      {"7:75", 495},       {"-1:30", -30},       {"+8:00", 480},      {"00:00", 0},
      {":30", std::nullopt},       {"10", std::nullopt},       {"10:30:00", std::nullopt},
      {"9:0a", std::nullopt},      {" 9:00", std::nullopt},    {"9 :00", std::nullopt},
      {"", std::nullopt},          {"+:30", std::nullopt},     {"+-9:00", std::nullopt},
      {std::nullopt, std::nullopt},
      // Beyond 64 bits: refused rather than wrapped.
      {"153722867280912931:00", std::nullopt}, {"99999999999999999999:00", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(minutes(c.text), c.expected) << c.text.value_or("<absent>");
  }
}

TEST(NowMinutes, CountsTheLocalClockAcrossADaylightSavingChange) {
  // 30 March 2025: Berlin skips from 2:00 to 3:00.
  EXPECT_EQ(nowMinutes(berlin("2025-03-30T01:59")), 119);
  // Sixty seconds after 01:59 is 03:00 local time, so the count jumps from 119 to 180 instead of
  // reaching 120.
  EXPECT_EQ(nowMinutes(berlin("2025-03-30T01:59").addingSeconds(60)), 180);
  EXPECT_EQ(nowMinutes(berlin("2025-10-26T23:45")), 23 * 60 + 45);
  EXPECT_EQ(nowMinutes(berlin("2025-10-27T00:00")), 0);
}

TEST(DurationText, WordsMinutesAndHalfHours) {
  const struct {
    std::int64_t minutes;
    const char* expected;
  } cases[] = {
      {-5, "0 Min."},  {0, "0 Min."},  {1, "1 Min."},  {45, "45 Min."}, {59, "59 Min."},
      {60, "1 h"},     {74, "1 h"},    {75, "1,5 h"},  {100, "1,5 h"},  {105, "2 h"},
      {150, "2,5 h"},  {600, "10 h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(durationText(c.minutes), c.expected) << c.minutes;
  }
}

TEST(ClockText, DropsMinutesOnTheHourAndPadsThemOtherwise) {
  const struct {
    Text text;
    Text expected;
  } cases[] = {
      {"08:00", "8 Uhr"},     {"8:30", "8:30 Uhr"}, {"7:5", "7:05 Uhr"},
      {"17:05", "17:05 Uhr"}, {"0:00", "0 Uhr"},    {"24:00", "24 Uhr"},
      {"8", std::nullopt},    {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clockText(c.text), c.expected) << c.text.value_or("<absent>");
  }
}

}  // namespace
}  // namespace velloquin::today
