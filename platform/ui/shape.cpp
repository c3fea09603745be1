/*
 * Builds shape views from a geometry and a trim range. A bare Shape already holds a shape node
 * with no fill or stroke and its last flag set to true. fill, stroke and strokeBorder all go
 * through painted, which builds a fresh node from the same geometry and trim, with the given
 * paints and that flag false.
 */
#include "platform/ui/shape.hpp"

#include "platform/ui/layout/shape_node.hpp"

namespace ui {

Shape::Shape(ShapeGeometry geometry, double trimFrom, double trimTo)
    : View(layout::shapeNode(geometry, trimFrom, trimTo, std::nullopt, std::nullopt, {}, false, true)),
      geometry_(geometry),
      trimFrom_(trimFrom),
      trimTo_(trimTo) {}

View Shape::painted(std::optional<Paint> fill, std::optional<Paint> stroke, StrokeStyle style,
                    bool inside) const {
  return View(layout::shapeNode(geometry_, trimFrom_, trimTo_, std::move(fill), std::move(stroke), style,
                                inside, false));
}

View Shape::fill(const Paint& paint) const { return painted(paint, std::nullopt, {}, false); }

View Shape::stroke(const Paint& paint, const StrokeStyle& style) const {
  return painted(std::nullopt, paint, style, false);
}

View Shape::strokeBorder(const Paint& paint, double lineWidth) const {
  // Passing inside as true draws the line within the outline, where both stroke overloads pass
  // false.
  return painted(std::nullopt, paint, StrokeStyle{lineWidth, LineCap::butt}, true);
}

// Returns a new bare Shape. Because fill and stroke return a plain View, trim has to come before
// them in a chain.
Shape Shape::trim(double from, double to) const { return Shape(geometry_, from, to); }

Shape Rectangle() { return Shape(ShapeGeometry{ShapeKind::rectangle}); }
Shape RoundedRectangle(double cornerRadius, CornerStyle style) {
  return Shape(ShapeGeometry{ShapeKind::roundedRectangle, cornerRadius, style});
}
Shape Capsule(CornerStyle style) { return Shape(ShapeGeometry{ShapeKind::capsule, 0, style}); }
Shape Circle() { return Shape(ShapeGeometry{ShapeKind::circle}); }

}  // namespace ui
