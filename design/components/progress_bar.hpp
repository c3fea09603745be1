// A horizontal progress bar as wide as it is offered. The fill is never narrower than
// the bar is high, so a small positive value still shows a round dot.
//
//   velloquin::ProgressBar{.value = paper.fraction(), .height = 4};
#pragma once

#include <optional>

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct ProgressBar {
  /// Fraction done; none, 0 or below draws the track alone.
  std::optional<double> value = std::nullopt;
  /// None: the palette's accent.
  std::optional<ui::Color> tint = std::nullopt;
  double height = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
