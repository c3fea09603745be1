// The tick box of a task or due item: a thin outline while open, a filled circle with a
// checkmark once done.
//
//   velloquin::CheckCircle{.done = task.done, .size = 15, .ring = p.prio(task.prio)};
#pragma once

#include <optional>

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct CheckCircle {
  bool done = false;
  double size = 0;
  /// Outline colour while open; none: the palette's faint colour.
  std::optional<ui::Color> ring = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
