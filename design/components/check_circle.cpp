/*
 * Builds the tick box as a size-by-size ZStack with a 1.4-point border drawn inside a circle. The
 * ring is in the ok colour once done, and otherwise in `ring` or the palette's faint colour. When
 * done, a disc of the ok fill and a heavy checkmark at half the size sit beneath the border.
 */
#include "design/components/check_circle.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"

namespace velloquin {

using ui::Font;

ui::View CheckCircle::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const ui::Color outline = self.done ? p.ok : self.ring.value_or(p.faint);
    // While the task is open, `tick` stays a default view, so the stack draws only the outline.
    ui::View tick;
    if (self.done) {
      tick = ui::Group({
          ui::Circle().fill(p.solidFill(p.ok)),
          ui::Image("checkmark")
              .font(Font::system(self.size * 0.5, Font::Weight::heavy))
              .foregroundStyle(p.onFill),
      });
    }
    return ui::ZStack({ui::Circle().strokeBorder(outline, 1.4), tick}).frame(self.size, self.size);
  });
}

}  // namespace velloquin
