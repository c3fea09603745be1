/*
 * Picks which slots a list with `room` rows shows, in two passes over a copy of the plan's items,
 * then counts how many of the left-out slots are not over yet.
 */
#include "widgets/today/slot_selection.hpp"

#include <algorithm>

#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"

namespace velloquin::today {

SlotSelection selectSlots(const DayPlan& plan, foundation::Date now, std::size_t room) {
  const std::vector<PlanSlot> items = plan.items.value_or(std::vector<PlanSlot>{});
  const std::int64_t n = nowMinutes(now);
  auto over = [n](const PlanSlot& slot) {
    const std::optional<std::int64_t> start = slotStart(slot);
    const std::optional<std::int64_t> end = slotEnd(slot);
    const bool begun = !start || *start <= n;
    return begun && !(end && *end > n);
  };

  std::vector<bool> keep(items.size(), true);
  std::size_t surplus = items.size() > room ? items.size() - room : 0;
  const std::size_t left = surplus;
  // First drops slots that are over, in plan order, until the surplus is used up.
  for (std::size_t i = 0; i < items.size() && surplus > 0; ++i) {
    if (over(items[i])) keep[i] = false, --surplus;
  }
  // Then drops the latest kept slots from the back: six slots with room for three and two of them
  // over lose both of those, then the last one.
  for (std::size_t i = items.size(); i-- > 0 && surplus > 0;) {
    if (keep[i]) keep[i] = false, --surplus;
  }

  SlotSelection selection;
  selection.left = left;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (keep[i]) {
      selection.slots.push_back(items[i]);
    } else if (!over(items[i])) {
      ++selection.leftToCome;
    }
  }
  return selection;
}

}  // namespace velloquin::today
