/*
 * Builds the count pill. The tint, or the palette's muted colour when there is none, colours the
 * digits and, at 13% opacity, fills a continuous capsule. The padding of 6 points at each side and
 * 1.5 above and below makes the capsule the text's size plus 12 by 3.
 */
#include "design/components/count_pill.hpp"

#include <fmt/format.h>

#include "design/palette_environment.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

ui::View CountPill::body() const {
  return WithPalette([self = *this](const Palette& p) {
    // Text and capsule use the same colour, so an untinted pill is muted in both.
    const ui::Color color = self.tint.value_or(p.muted);
    // Plain digits: no grouping separator, whatever the locale.
    return ui::Text(fmt::format("{}", self.value))
        .font(Font::system(10.5, Font::Weight::semibold, Font::Design::rounded).monospacedDigit())
        .foregroundStyle(color)
        .fixedSize()
        .padding({.top = 1.5, .leading = 6, .bottom = 1.5, .trailing = 6})
        .background(ui::Capsule(ui::CornerStyle::continuous).fill(color.opacity(0.13)));
  });
}

}  // namespace velloquin
