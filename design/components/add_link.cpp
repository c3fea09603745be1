/*
 * Builds AddLink's view: a bold plus on an 18-point circle filled with the palette's soft accent,
 * all wrapped in a link to `url`, with colours taken from the palette in the environment.
 */
#include "design/components/add_link.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"

namespace velloquin {

using ui::Font;

ui::View AddLink::body() const {
  // `url` is captured by value, so the closure keeps its own copy apart from the AddLink.
  return WithPalette([url = url](const Palette& p) {
    return ui::Link(url, ui::Image("plus")
                             .font(Font::system(9.5, Font::Weight::bold))
                             .foregroundStyle(p.accent)
                             .frame(18, 18)
                             .background(ui::Circle().fill(p.accentSoft)));
  });
}

}  // namespace velloquin
