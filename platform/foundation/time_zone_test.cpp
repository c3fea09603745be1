/*
 * Checks that current() follows TZ on every call until a zone is pinned, and follows it again once
 * unpinned. Also checks that named zones reject unknown or empty names and report offsets that
 * include summer time.
 */
#include "platform/foundation/time_zone.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace foundation {
namespace {

// Sets TZ for one test and restores what the process had.
class WithTZ : public ::testing::Test {
 protected:
  void SetUp() override {
    // TZ is saved before the test changes it, so TearDown can put back the process's own setting
    // or remove it.
    if (const char* old = std::getenv("TZ")) saved_ = old;
  }
  void TearDown() override {
    // The pin is cleared first, so that a failed test cannot leave a pinned zone for later tests.
    TimeZone::setCurrent(std::nullopt);
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(WithTZ, CurrentFollowsTheProcessZoneUntilPinned) {
  setenv("TZ", "America/New_York", 1);
  EXPECT_EQ(TimeZone::current().identifier(), "America/New_York");
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(TimeZone::current().identifier(), "Asia/Tokyo");  // read afresh, not cached

  TimeZone::setCurrent(TimeZone::named("Europe/Berlin"));
  EXPECT_EQ(TimeZone::current().identifier(), "Europe/Berlin");
  TimeZone::setCurrent(std::nullopt);
  // With the pin gone, current() again reads TZ, which is still Asia/Tokyo from above.
  EXPECT_EQ(TimeZone::current().identifier(), "Asia/Tokyo");
}

TEST(TimeZone, NamedZonesAndTheirOffsets) {
  EXPECT_EQ(TimeZone::named("Nowhere/Atlantis"), std::nullopt);
  EXPECT_EQ(TimeZone::named(""), std::nullopt);
  const auto berlin = TimeZone::named("Europe/Berlin");
  ASSERT_TRUE(berlin);
  EXPECT_EQ(berlin->secondsFromGMT(Date{1741305600}), 3600);  // March: standard time
  EXPECT_EQ(berlin->secondsFromGMT(Date{1751328000}), 7200);  // July: summer time
  EXPECT_EQ(TimeZone::gmt().secondsFromGMT(Date{1751328000}), 0);
  EXPECT_EQ(*berlin, *TimeZone::named("Europe/Berlin"));
  EXPECT_FALSE(*berlin == TimeZone::gmt());
}

}  // namespace
}  // namespace foundation
