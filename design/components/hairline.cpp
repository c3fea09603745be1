/*
 * Draws a rectangle in the palette's line colour, pinned to 0.5 points high and free to fill the
 * offered width.
 */
#include "design/components/hairline.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/shape.hpp"

namespace velloquin {

ui::View Hairline::body() const {
  return WithPalette(
      [](const Palette& p) { return ui::Rectangle().fill(p.line).frame({.height = 0.5}); });
}

}  // namespace velloquin
