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
    ui::View tick;
    if (self.done) {
      // The tinted modes recolour by luminance, so the mark must be the adaptive ink there.
      const ui::Color mark = p.fullColor ? ui::Color::white() : ui::Color::primary();
      tick = ui::Group({
          ui::Circle().fill(p.ok),
          ui::Image("checkmark")
              .font(Font::system(self.size * 0.5, Font::Weight::heavy))
              .foregroundStyle(mark),
      });
    }
    return ui::ZStack({ui::Circle().strokeBorder(outline, 1.4), tick}).frame(self.size, self.size);
  });
}

}  // namespace velloquin
