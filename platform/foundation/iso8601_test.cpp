/*
 * Tests reading local and zoned ISO 8601 texts, refusing malformed or impossible ones, and
 * formatting with a zone's offset, with the current zone held at Europe/Berlin so local forms have
 * a fixed meaning.
 */
#include "platform/foundation/iso8601.hpp"

#include <gtest/gtest.h>
#include "platform/testing/fixed_time_zone.hpp"

namespace foundation {
namespace {

class ISO8601 : public testing::Test {
 protected:
  platform::testing::FixedTimeZone inBerlin{"Europe/Berlin"};
};

// 2026-03-02T09:15:00Z
constexpr double kMonday = 1772442900;

TEST_F(ISO8601, ReadsLocalAndZonedForms) {
  struct Case {
    const char* text;
    double seconds;
  };
  // Berlin is +01:00 in March and +02:00 in July, so 10:15 local and 09:15Z name the same moment;
  // a bare day is local midnight, 10 h 15 min before kMonday.
  const Case cases[] = {
      {"2026-03-02T10:15", kMonday},
      {"2026-03-02T10:15:00", kMonday},
      {"2026-03-02 10:15:30", kMonday + 30},
      {"2026-03-02T10:15:00.5", kMonday + 0.5},
      {"2026-03-02T09:15Z", kMonday},
      {"2026-03-02T11:15:00+02:00", kMonday},
      {"2026-03-02T04:15-0500", kMonday},
      {"2026-03-02", kMonday - 10 * 3600 - 15 * 60},  // local midnight, 23:00 UTC
      {"2026-07-01T12:00", 1782900000},                       // summer time, +02:00
      {"2024-02-29T00:00Z", 1709164800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = parseISO8601(c.text);
    ASSERT_TRUE(date);
    EXPECT_DOUBLE_EQ(date->secondsSince1970, c.seconds);
  }
}

TEST_F(ISO8601, RefusesWhatIsNoDateOrTime) {
  // Each is refused: wrong digit counts, 29 February of a common year, month 13, hour 24, minute
  // 60, missing minutes, a one-digit offset, a trailing space, an empty fraction, a wrong
  // separator, and years before 1583.
  for (const char* text : {"", "heute", "2026-3-2", "2026-02-29", "2026-13-01", "2026-03-02T24:00",
                           "2026-03-02T10:60", "2026-03-02T10", "2026-03-02T10:15+1", "2026-03-02T10:15 ",
                           "2026-03-02T10:15:00.", "2026-03-02X10:15", "0000-01-01T10:21", "1582-10-10",
                           "1000-01-01T00:00Z"}) {
    EXPECT_EQ(parseISO8601(text), std::nullopt) << text;
  }
}

TEST_F(ISO8601, WritesTheZonesOffsetAndReadsItBack) {
  const auto berlin = *TimeZone::named("Europe/Berlin");
  EXPECT_EQ(formatISO8601(Date{kMonday}, berlin), "2026-03-02T10:15:00+01:00");
  EXPECT_EQ(formatISO8601(Date{kMonday + 0.9}, TimeZone::gmt()), "2026-03-02T09:15:00Z");
  EXPECT_EQ(formatISO8601(Date{kMonday}, *TimeZone::named("America/St_Johns")), "2026-03-02T05:45:00-03:30");
  EXPECT_EQ(formatISO8601(Date{-1}, TimeZone::gmt()), "1969-12-31T23:59:59Z");
  EXPECT_EQ(parseISO8601(formatISO8601(Date{1782900000}, berlin)), Date{1782900000});
}

}  // namespace
}  // namespace foundation
