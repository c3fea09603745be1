// Which slots of the day a list shows when it has room for fewer than all of them: the
// slots that are over go first (earliest first), so the one running now and those after
// it stay; only then do the latest slots go.
//
//   const today::SlotSelection shown = today::selectSlots(plan, now, 4);
//   for (const PlanSlot& slot : shown.slots) …;   // in plan order
//   if (shown.leftToCome > 0) …"+ %lld weitere"…
#pragma once

#include <cstddef>
#include <vector>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::today {

struct SlotSelection {
  /// The slots shown, in plan order.
  std::vector<PlanSlot> slots;
  /// How many slots were left out.
  std::size_t left = 0;
  /// How many of those are not over yet: what a "+ N weitere" line announces.
  std::size_t leftToCome = 0;
};

/// At most `room` slots of the plan. A slot is over when it has begun (or has no readable
/// start) and its end (`slotEnd`) is not after now; one that runs past midnight is never
/// over on its own day.
SlotSelection selectSlots(const DayPlan& plan, foundation::Date now, std::size_t room);

}  // namespace velloquin::today
