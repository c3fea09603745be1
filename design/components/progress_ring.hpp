// A circular progress gauge with any view in its middle. It takes the size it is
// offered; the arc starts at the top and runs clockwise.
//
//   velloquin::ProgressRing{.value = project.fraction(), .lineWidth = 5, .tint = p.accent,
//                           .center = ui::Text("42%")}.body().frame(44, 44);
#pragma once

#include <optional>

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct ProgressRing {
  /// Fraction done; none, 0 or below draws the track alone, above 1 a full ring.
  std::optional<double> value = std::nullopt;
  double lineWidth = 0;
  /// None: the palette's accent.
  std::optional<ui::Color> tint = std::nullopt;
  ui::View center = ui::View();

  /// A tiny positive value still shows as a dot of this fraction.
  static constexpr double kMinimumArc = 0.015;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
