/*
 * Turns a day plan's clock strings into minutes from the start of the plan's day and answers
 * questions about them at the clock time of `now`. slotStart and slotEnd alone place slots across
 * midnight, and the other functions read slot times only through them. freeFrom sweeps the working
 * hours, upcoming and current scan in plan order, and sums and differences saturate instead of
 * wrapping.
 */
#include "widgets/today/day_plan_arithmetic.hpp"

#include <algorithm>
#include <utility>

#include "widgets/today/clock_text.hpp"

namespace velloquin::today {
namespace {

// Lends the plan's slots without copying them; an absent list reads as a shared empty vector, so
// the loops below simply run zero times.
const std::vector<PlanSlot>& slotsOf(const DayPlan& plan) {
  static const std::vector<PlanSlot> none;
  return plan.items ? *plan.items : none;
}

struct Busy {
  std::int64_t start;
  std::int64_t end;
};

constexpr std::int64_t kDay = 24 * 60;

}  // namespace

std::optional<std::int64_t> slotStart(const PlanSlot& slot) {
  const auto start = minutes(slot.t);
  if (start && slot.fromDayBefore) return saturatingSubtract(*start, kDay);
  return start;
}

std::optional<std::int64_t> slotEnd(const PlanSlot& slot) {
  const auto end = minutes(slot.e);
  if (!end) return std::nullopt;
  const auto start = minutes(slot.t);
  // Only an end strictly before a readable start moves on a day: 10:00–10:00 stays empty at 600,
  // and an end without a readable start is taken as it stands.
  const std::int64_t onItsDay = start && *end < *start ? saturatingAdd(*end, kDay) : *end;
  return slot.fromDayBefore ? saturatingSubtract(onItsDay, kDay) : onItsDay;
}

std::vector<PlanSlot> stillRunningFromDayBefore(const DayPlan& plan, foundation::Date now) {
  const std::int64_t n = nowMinutes(now);
  std::vector<PlanSlot> carried;
  for (const PlanSlot& slot : slotsOf(plan)) {
    if (slot.fromDayBefore) continue;
    // Only a slot that runs past midnight reaches into the new day.
    const auto end = slotEnd(slot);
    // A slot's end minus one day is where it ends on the new day: 22:30–02:00 ends at 1560, so at
    // 01:00 (60) it has 120 left and is carried, while a slot ending at 17:00 gives -420 and never
    // is.
    if (!end || saturatingSubtract(*end, kDay) <= n) continue;
    PlanSlot next = slot;
    next.fromDayBefore = true;
    carried.push_back(std::move(next));
  }
  return carried;
}

std::int64_t freeFrom(const DayPlan& plan, foundation::Date now, bool isToday) {
  if (plan.off.value_or(false)) return 0;
  const auto workStart = minutes(plan.from);
  const auto workEnd = minutes(plan.to);
  if (!workStart || !workEnd || *workStart >= *workEnd) return plan.free.value_or(0);

  const std::int64_t b = *workEnd;
  const std::int64_t start = isToday ? std::max(*workStart, nowMinutes(now)) : *workStart;
  if (start >= b) return 0;

  std::vector<Busy> busy;
  for (const PlanSlot& slot : slotsOf(plan)) {
    const auto s = slotStart(slot);
    const auto e = slotEnd(slot);
    // Unreadable slots and slots whose start is not before their end never count as busy.
    if (s && e && *s < *e) busy.push_back({*s, *e});
  }
  std::stable_sort(busy.begin(), busy.end(),
                   [](const Busy& x, const Busy& y) { return x.start < y.start; });

  // One sweep merges overlapping and nested slots: a slot that began before the cursor
  // adds no gap and only pushes the cursor to its end.
  std::int64_t cursor = start;
  std::int64_t free = 0;
  for (const Busy& interval : busy) {
    if (interval.end <= cursor) continue;
    if (interval.start >= b) break;
    if (interval.start > cursor) {
      free = saturatingAdd(free, saturatingSubtract(interval.start, cursor));
    }
    // Skipped intervals end at or before the cursor, so this assignment only ever moves the cursor
    // forward.
    cursor = interval.end;
    if (interval.end >= b) break;
  }
  // The stretch after the last busy interval up to the working end: 8:00–17:00 with the last slot
  // ending 14:00 adds 180.
  if (cursor < b) free = saturatingAdd(free, saturatingSubtract(b, cursor));
  return std::max<std::int64_t>(free, 0);
}

std::vector<PlanSlot> upcoming(const DayPlan& plan, foundation::Date now) {
  const std::int64_t n = nowMinutes(now);
  std::vector<PlanSlot> result;
  for (const PlanSlot& slot : slotsOf(plan)) {
    // A readable end decides alone; without one the start stands in; with neither the
    // slot counts as over.
    const std::int64_t endValue = slotEnd(slot).value_or(slotStart(slot).value_or(0));
    if (endValue > n) result.push_back(slot);
  }
  return result;
}

std::optional<PlanSlot> current(const DayPlan& plan, foundation::Date now) {
  const std::int64_t n = nowMinutes(now);
  for (const PlanSlot& slot : slotsOf(plan)) {
    // The defaults 9999 and -1 make start ≤ now < end false whenever either time is unreadable.
    const std::int64_t start = slotStart(slot).value_or(9999);
    const std::int64_t end = slotEnd(slot).value_or(-1);
    if (start <= n && n < end) return slot;
  }
  return std::nullopt;
}

}  // namespace velloquin::today
