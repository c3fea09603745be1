// Test support for widget logic: every test program that includes this header runs in
// Europe/Berlin (the shared calendar is rebuilt in that zone before the first test),
// and `berlin()` names moments as Berlin wall-clock time, so expectations read the way
// a user sees them, whatever zone the machine is in.
//
//   const foundation::Date now = berlin("2025-03-30T01:59");   // just before clocks go forward
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "data/date_kit.hpp"
#include "data/testing/calendar_in_zone.hpp"
#include "platform/foundation/calendar.hpp"
#include "platform/foundation/date.hpp"
#include "platform/foundation/time_zone.hpp"

namespace velloquin::testing {

inline foundation::TimeZone berlinZone() {
  const auto zone = foundation::TimeZone::named("Europe/Berlin");
  if (!zone) throw std::runtime_error("tz database lacks Europe/Berlin");
  return *zone;
}

class BerlinZoneEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    foundation::TimeZone::setCurrent(berlinZone());
    forgetSharedCalendar();
  }
  void TearDown() override {
    foundation::TimeZone::setCurrent(std::nullopt);
    forgetSharedCalendar();
  }
};

// Registered once per test program, however many test files include this header.
inline ::testing::Environment* const berlinZoneEnvironment =
    ::testing::AddGlobalTestEnvironment(new BerlinZoneEnvironment);

}  // namespace velloquin::testing

namespace velloquin {

/// "YYYY-MM-DDTHH:MM" (optionally ":SS") read as wall-clock time in Europe/Berlin.
inline foundation::Date berlin(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 5) {
    throw std::invalid_argument("bad test time " + text);
  }
  const auto calendar = foundation::Calendar::gregorian("de_DE", testing::berlinZone(), 2, 4);
  foundation::DateComponents fields;
  fields.year = y;
  fields.month = mo;
  fields.day = d;
  fields.hour = h;
  fields.minute = mi;
  fields.second = s;
  const auto date = calendar.date(fields);
  if (!date) throw std::invalid_argument("bad test time " + text);
  return *date;
}

}  // namespace velloquin
