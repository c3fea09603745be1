// Test helper: the process's zone pinned for the helper's lifetime, with the shared
// calendar (and the local days remembered beside it) made afresh in it, and again in the
// zone that comes back afterwards.
//
//   CalendarInZone newYork("America/New_York");
//   EXPECT_EQ(DateKit::calendar().timeZone().identifier(), "America/New_York");
#pragma once

#include <mutex>
#include <string>

#include "data/local_days.hpp"
#include "data/shared_calendar.hpp"
#include "platform/testing/fixed_time_zone.hpp"

namespace velloquin::testing {

/// Forgets the shared calendar so that its next use makes it in the zone current then.
/// Must not race with other users of the calendar.
inline void forgetSharedCalendar() {
  std::lock_guard lock(shared_calendar::mutex());
  shared_calendar::made().reset();
  LocalDays::forget();
}

class CalendarInZone {
 public:
  explicit CalendarInZone(const std::string& identifier) : zone_(identifier) { forgetSharedCalendar(); }
  CalendarInZone(const CalendarInZone&) = delete;
  CalendarInZone& operator=(const CalendarInZone&) = delete;
  ~CalendarInZone() { forgetSharedCalendar(); }  // runs before the zone is given back

 private:
  platform::testing::FixedTimeZone zone_;
};

}  // namespace velloquin::testing
