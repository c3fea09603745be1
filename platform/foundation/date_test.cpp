/*
 * Checks that `FixedClock` pins `Date::now()` and, when it goes out of scope, restores whatever
 * was pinned before. This holds for nested clocks and for returning to the real system clock.
 */
#include "platform/foundation/date.hpp"

#include <gtest/gtest.h>

#include "platform/testing/fixed_clock.hpp"

namespace foundation {
namespace {

using platform::testing::FixedClock;

TEST(Date, FixedClockPinsTheClockAndGivesBackWhatWasPinnedBefore) {
  ASSERT_EQ(Date::fixedNow(), std::nullopt);
  {
    FixedClock outer(Date::fromMilliseconds(1'700'000'000'123.0));
    EXPECT_DOUBLE_EQ(Date::now().millisecondsSince1970(), 1'700'000'000'123.0);
    // While pinned, two calls return the identical moment even though time passes between them.
    EXPECT_EQ(Date::now(), Date::now());
    {
      FixedClock inner(Date{10});
      inner.set(Date{20});
      EXPECT_EQ(Date::now(), Date{20});
    }
    // The inner clock's end restores the outer pinned moment, not the system clock.
    EXPECT_EQ(Date::fixedNow(), Date::fromMilliseconds(1'700'000'000'123.0));
  }
  EXPECT_EQ(Date::fixedNow(), std::nullopt);
  // Once unpinned, `now` reads the real clock again, which is later than 1.7e9 seconds.
  EXPECT_GT(Date::now().secondsSince1970, 1'700'000'000.0);
}

}  // namespace
}  // namespace foundation
