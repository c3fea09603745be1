// One slot of the day plan as a row of the Today widget, and the clock column its
// start time stands in so that the times of consecutive rows line up.
//
//   today::SlotRow{.slot = slot, .now = now, .compact = true};
#pragma once

#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::today {

/// A clock text that never shrinks, in a column at least `size` × 3.1 wide, so the
/// times of consecutive rows line up.
struct ClockText {
  std::string text;
  double size = 0;
  /// None: muted.
  std::optional<ui::Color> color;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

/// One slot as a row: start time, kind bar, title and (unless compact) "bis <end>".
/// A running slot is emphasised, a slot that is over fades.
struct SlotRow {
  PlanSlot slot;
  /// None: no time is known, so nothing runs and nothing is over.
  std::optional<foundation::Date> now;
  bool compact = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
