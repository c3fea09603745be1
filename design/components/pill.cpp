/*
 * Draws the label in a continuous capsule. The text takes the tint, or the palette's muted colour,
 * and the capsule is filled with that colour at 12% opacity.
 */
#include "design/components/pill.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

ui::View Pill::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const ui::Color color = self.tint.value_or(p.muted);
    // A plain string, so format placeholders stay as written. It is held to one line and cut when
    // space is short, with padding of 2 points above and below and 6 at each side.
    return ui::Text(self.text)
        .font(Font::system(9.5, Font::Weight::semibold))
        .foregroundStyle(color)
        .lineLimit(1)
        .padding({.top = 2, .leading = 6, .bottom = 2, .trailing = 6})
        .background(ui::Capsule(ui::CornerStyle::continuous).fill(color.opacity(0.12)));
  });
}

}  // namespace velloquin
