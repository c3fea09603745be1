// Test helper: the clock pinned for the helper's lifetime, and whatever was pinned
// before (or the system clock) back afterwards, also when an assertion ends the test early.
// `std::nullopt` runs the system clock meanwhile (for code under test that pins it).
//
//   FixedClock clock(Date{1'700'000'000});
//   clock.set(Date{1'700'000'900});   // time moves on inside the test
#pragma once

#include <optional>

#include "platform/foundation/date.hpp"

namespace platform::testing {

class FixedClock {
 public:
  explicit FixedClock(std::optional<foundation::Date> now) : previous_(foundation::Date::fixedNow()) { set(now); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
  ~FixedClock() { foundation::Date::setFixedNow(previous_); }

  void set(std::optional<foundation::Date> now) { foundation::Date::setFixedNow(now); }

 private:
  std::optional<foundation::Date> previous_;
};

}  // namespace platform::testing
