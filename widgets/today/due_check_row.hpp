// One due task of the Today widget as a row that can tick it off in place.
//
//   today::DueCheckRow{.item = due, .size = 12, .showLate = true};
#pragma once

#include "data/snapshot.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::today {

/// One due item: a tick button that ticks the task off in place, and the title as a
/// link to the task. `showLate` marks an overdue item with a pill instead of a red title.
struct DueCheckRow {
  DueBrief item;
  double size = 0;
  bool showLate = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
