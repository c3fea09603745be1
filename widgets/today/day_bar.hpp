// The Today widget's day bar: the working hours with the day's slots and the present
// moment marked.
//
//   today::DayBar{.plan = plan, .now = now, .height = 4};
#pragma once

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::today {

/// The working hours as a bar `height` high, the slots as coloured segments and a
/// red marker at the present moment on today's plan.
struct DayBar {
  DayPlan plan;
  foundation::Date now;
  double height = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
