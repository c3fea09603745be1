// What the day plan means at a given moment: free minutes left in the working hours,
// the slots not yet over and the slot running now. Only the clock time of `now` counts;
// the plan's date is the caller's business.
//
//   const std::int64_t left = today::freeFrom(plan, now, /*isToday=*/true);
//   for (const PlanSlot& slot : today::upcoming(plan, now)) …
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::today {

/// The minute a slot starts, counted from the start of the plan's day: negative for a
/// night slot carried over from the day before (22:30 gives -90). Absent without a
/// readable start.
std::optional<std::int64_t> slotStart(const PlanSlot& slot);

/// The minute a slot ends, counted from the start of the plan's day. An end before the
/// start lies on the next day: a night slot 22:30–02:00 ends at 1560 (26:00), or at 120
/// once it is carried over into the day it ends on. Absent without a readable end.
std::optional<std::int64_t> slotEnd(const PlanSlot& slot);

/// The night slots of `plan` (a plan of the day before `now`) still running at `now`,
/// marked `fromDayBefore`: after midnight they belong to the new day until they end.
std::vector<PlanSlot> stillRunningFromDayBefore(const DayPlan& plan, foundation::Date now);

/// Free minutes of the working hours not covered by slots; counted from the clock time
/// of `now` when `isToday`, else from the start of the working hours. 0 on a day off;
/// the plan's own `free` (or 0) when the working hours cannot be read.
std::int64_t freeFrom(const DayPlan& plan, foundation::Date now, bool isToday);

/// The slots, in plan order, whose end (`slotEnd`, or the start without a readable end)
/// lies after now; so a night slot is never over on its own day.
std::vector<PlanSlot> upcoming(const DayPlan& plan, foundation::Date now);

/// The first slot, in plan order, with `slotStart` ≤ now < `slotEnd`; needs both times readable.
std::optional<PlanSlot> current(const DayPlan& plan, foundation::Date now);

}  // namespace velloquin::today
