/*
 * Draws a progress bar as a track capsule in the palette's line colour, with a fill capsule laid
 * over it from the leading edge. A GeometryReader supplies the offered width for the fill, and the
 * outer frame fixes the bar's own height.
 */
#include "design/components/progress_bar.hpp"

#include <algorithm>

#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"

namespace velloquin {

ui::View ProgressBar::body() const {
  return WithPalette([self = *this](const Palette& p) {
    // The captured self and palette are copied into the geometry closure, which runs with the
    // laid-out size.
    return ui::GeometryReader([self, p](const ui::GeometryProxy& g) {
             const double width = g.size.width;
             ui::View fill;
             // Written so a NaN value also draws no fill.
             if (self.value && *self.value > 0) {
               // A value of 1 or more fills the full width; 0.5 at 60 points gives 30.
               const double filled = *self.value < 1 ? *self.value * width : width;
               // The width is raised to at least the bar height, so 0.05 at 60 wide (3 points) is
               // drawn 6 wide when the height is 6.
               fill = ui::Capsule(ui::CornerStyle::continuous)
                          .fill(self.tint.value_or(p.accent))
                          .frame({.width = std::max(filled, self.height)})
                          .widgetAccentable();
             }
             // Leading alignment anchors the fill at the track's left end.
             return ui::ZStack({.alignment = ui::Alignment::leading},
                               {ui::Capsule(ui::CornerStyle::continuous).fill(p.line), fill});
           })
        .frame({.height = self.height});
  });
}

}  // namespace velloquin
