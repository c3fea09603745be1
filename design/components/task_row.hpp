// One task in a list: a round tick box that ticks it off (or back on) in place, and a
// label whose detail grows with the style — the title alone (compact), title with
// check-list count, icon and due day on one line (inline), or title over due day,
// project and check-list label (detailed). Inline and detailed labels open the task.
//
//   ui::View row = velloquin::TaskRow{.task = task, .now = entry.date,
//                                     .style = velloquin::TaskRow::Style::inline_};
#pragma once

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/element.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct TaskRow {
  enum class Style {
    /// Title only, no link: a tap beside the tick box falls through to the widget's link.
    compact,
    /// One line: title, check-list count, icon and due day.
    inline_,
    /// Title over a line of due day, project and check-list label.
    detailed,
  };

  TaskItem task;
  /// The entry's date: due days are worded against it, not the wall clock.
  foundation::Date now;
  Style style = Style::compact;

  ui::View body() const;
  operator ui::View() const { return body(); }

  /// The tick the row's button runs: the task's id and the opposite of its done state.
  static ui::IntentDescription toggleIntent(const TaskItem& task);
};

}  // namespace velloquin
