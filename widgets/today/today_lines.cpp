/*
 * Turns a plan and the current moment into German texts, using the plan arithmetic for minutes and
 * durations.
 */
#include "widgets/today/today_lines.hpp"

#include "data/date_kit.hpp"
#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"

namespace velloquin::today {

std::string freeLine(const DayPlan& plan, foundation::Date now) {
  const bool isToday = plan.date && *plan.date == DateKit::ymd(now);
  if (plan.off.value_or(false)) return "Kein Arbeitstag";
  const auto workEnd = minutes(plan.to);
  // An end of 0:00 or an unreadable one never yields Feierabend, and neither does another day's
  // plan.
  if (isToday && workEnd && *workEnd > 0 && nowMinutes(now) >= *workEnd) return "Feierabend";

  const std::int64_t free = freeFrom(plan, now, isToday);
  const auto endText = clockText(plan.to);
  const std::string tail = endText ? " bis " + *endText : std::string();
  // Fifteen or more free minutes are worded; 14 or fewer read as booked up.
  if (free > 14) return durationText(free) + " frei" + tail;
  return "Ausgebucht" + tail;
}

std::optional<std::string> relativeText(const PlanSlot& slot, foundation::Date now) {
  const std::int64_t n = nowMinutes(now);
  const auto start = slotStart(slot);
  if (!start) return std::nullopt;
  // Before the start it counts down to the start; from the start on, it needs an end to count down
  // to.
  if (n < *start) return "in " + durationText(saturatingSubtract(*start, n));
  const auto end = slotEnd(slot);
  if (!end) return std::nullopt;
  return "noch " + durationText(saturatingSubtract(*end, n));
}

}  // namespace velloquin::today
