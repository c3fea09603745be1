// Test helper: the process's zone pinned for the helper's lifetime, and whatever was
// pinned before (or the process zone) back afterwards, also when an assertion ends the
// test early.
//
//   FixedTimeZone berlin("Europe/Berlin");
//   EXPECT_EQ(foundation::TimeZone::current().identifier(), "Europe/Berlin");
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/foundation/time_zone.hpp"

namespace platform::testing {

class FixedTimeZone {
 public:
  /// Throws for a name the tz database does not know: a test in the wrong zone would
  /// pass or fail for the wrong reason.
  explicit FixedTimeZone(const std::string& identifier) : previous_(foundation::TimeZone::pinnedCurrent()) {
    const auto zone = foundation::TimeZone::named(identifier);
    if (!zone) throw std::invalid_argument("unknown time zone " + identifier);
    foundation::TimeZone::setCurrent(zone);
  }
  FixedTimeZone(const FixedTimeZone&) = delete;
  FixedTimeZone& operator=(const FixedTimeZone&) = delete;
  ~FixedTimeZone() { foundation::TimeZone::setCurrent(previous_); }

 private:
  std::optional<foundation::TimeZone> previous_;
};

}  // namespace platform::testing
