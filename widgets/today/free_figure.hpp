// The Today widget's free-time figure: how much of the working day is still free, or
// why none is, in large type over a caption.
//
//   today::FreeFigure{.plan = plan, .now = now, .size = 34};
#pragma once

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::today {

/// The big free-time figure ("2,5 h", "Frei", "Feierabend", "Ausgebucht") over a small
/// caption; `size` is the figure's font size.
struct FreeFigure {
  DayPlan plan;
  foundation::Date now;
  double size = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
