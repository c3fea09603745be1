/*
 * Draws a progress ring as a full track circle in the palette's line colour, an optional arc over
 * it, and the caller's centre view on top. The arc is a trimmed circle stroked with round caps and
 * turned so that it starts at the top. Its length is clamped between kMinimumArc and 1.
 */
#include "design/components/progress_ring.hpp"

#include <algorithm>

#include "design/palette_environment.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"

namespace velloquin {

ui::View ProgressRing::body() const {
  return WithPalette([self = *this](const Palette& p) {
    ui::View arc;
    // Written so a NaN value also draws no arc.
    if (self.value && *self.value > 0) {
      // Clamps the end to between kMinimumArc and 1, so 0.001 becomes 0.015 and 1.7 becomes a full
      // 1.
      const double end = std::min(std::max(*self.value, kMinimumArc), 1.0);
      // Turning the arc by -90 degrees makes it begin at the top.
      arc = ui::Circle()
                .trim(0, end)
                .stroke(self.tint.value_or(p.accent),
                        ui::StrokeStyle{self.lineWidth, ui::LineCap::round})
                .rotationEffect(-90)
                .widgetAccentable();
    }
    // The track uses butt caps and the arc round ones. The centre view is drawn last, so it sits
    // above both.
    return ui::ZStack({
        ui::Circle().stroke(p.line, ui::StrokeStyle{self.lineWidth, ui::LineCap::butt}),
        arc,
        self.center,
    });
  });
}

}  // namespace velloquin
