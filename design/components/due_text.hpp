// A task's due day worded relative to a given moment ("seit 3 T.", "Heute", "Fr") and
// coloured by urgency: overdue in danger, today in accent (both semibold), later muted.
// Without a readable due day it is the empty view, so a stack leaves no gap for it.
//
//   velloquin::DueText{.due = task.due, .now = entry.date, .size = 10};
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct DueText {
  /// A day text of the snapshot.
  std::optional<std::string> due = std::nullopt;
  /// The entry's date, not the wall clock.
  foundation::Date now;
  double size = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
