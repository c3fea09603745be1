// The agenda of the coming days cut to a height budget: each day costs its header
// (17 points) and each of its rows (21 for a task, 33 for anything else); a day whose
// first row does not fit is left out with its header, and the list ends there. A line
// under the rows counts the rest of the agenda.
//
//   AgendaList{.entry = entry, .height = 128};   // medium: beside the week strip
#pragma once

#include <vector>

#include "design/palette.hpp"
#include "platform/ui/view.hpp"
#include "widgets/calendar/calendar_entry.hpp"

namespace velloquin::calendar {

struct AgendaList {
  CalendarEntry entry;
  /// The budget in points the rows are counted against; not a frame.
  double height = 0;

  /// The days, with the rows of each, that fit into the budget.
  std::vector<AgendaDay> fitted() const;

  ui::View body() const;
  operator ui::View() const { return body(); }

 private:
  std::vector<AgendaDay> fitted(const std::vector<AgendaDay>& agenda) const;
  /// The rows of `days` and the count of the `hidden` rest.
  ui::View list(const std::vector<AgendaDay>& days, std::int64_t hidden, const Palette& p) const;
};

}  // namespace velloquin::calendar
