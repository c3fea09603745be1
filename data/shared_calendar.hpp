// Where `DateKit::calendar` keeps the calendar it makes once. Only DateKit and test
// support include this: a running program never remakes the calendar, while tests that
// pin different zones in one process must (see data/testing/calendar_in_zone.hpp).
#pragma once

#include <mutex>
#include <optional>

#include "platform/foundation/calendar.hpp"

namespace velloquin::shared_calendar {

std::mutex& mutex();
/// Empty until first use; guarded by `mutex()`.
std::optional<foundation::Calendar>& made();

}  // namespace velloquin::shared_calendar
