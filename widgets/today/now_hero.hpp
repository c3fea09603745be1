// The Today widget's hero: the slot running now or coming next, in large type.
//
//   today::NowHero{.slot = *hero, .now = now, .titleSize = 15};
#pragma once

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::today {

/// The slot running now or coming next, large: "JETZT" or "ALS NÄCHSTES", the title
/// and its times with how long until it starts or how long it still runs.
struct NowHero {
  PlanSlot slot;
  foundation::Date now;
  double titleSize = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
