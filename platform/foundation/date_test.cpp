#include "platform/foundation/date.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(Date, FixedNowPinsTheClockUntilReleased) {
  Date::setFixedNow(Date::fromMilliseconds(1'700'000'000'123.0));
  EXPECT_DOUBLE_EQ(Date::now().millisecondsSince1970(), 1'700'000'000'123.0);
  EXPECT_EQ(Date::now(), Date::now());

  Date::setFixedNow(std::nullopt);
  EXPECT_GT(Date::now().secondsSince1970, 1'700'000'000.0);
}

}  // namespace
}  // namespace foundation
