/*
 * Draws a circle filled with the given colour in a size-by-size square.
 */
#include "design/components/dot.hpp"

#include "platform/ui/shape.hpp"

namespace velloquin {

ui::View Dot::body() const { return ui::Circle().fill(color).frame(size, size); }

}  // namespace velloquin
