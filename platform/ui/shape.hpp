// Shapes: rectangles, rounded rectangles, capsules and circles that take the whole
// size offered to them (10 points when the proposal is unspecified), painted by fill,
// stroke or stroke border.
//
//   ui::Circle().trim(0, 0.25).stroke(accent, {.lineWidth = 5, .lineCap = ui::LineCap::round})
//       .rotationEffect(-90);
//   ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(well);
//   ui::Capsule(ui::CornerStyle::continuous).strokeBorder(line, 0.75);
//
// A shape used as a view as it is fills with the foreground style.
#pragma once

#include "platform/ui/color.hpp"
#include "platform/ui/shape_geometry.hpp"
#include "platform/ui/view.hpp"

namespace ui {

class Shape : public View {
 public:
  explicit Shape(ShapeGeometry geometry, double trimFrom = 0, double trimTo = 1);

  const ShapeGeometry& geometry() const { return geometry_; }

  View fill(const Paint& paint) const;
  /// A line centred on the outline (half of it outside the frame).
  View stroke(const Paint& paint, const StrokeStyle& style) const;
  View stroke(const Paint& paint, double lineWidth = 1) const {
    return stroke(paint, StrokeStyle{lineWidth, LineCap::butt});
  }
  /// A line drawn inside the outline.
  View strokeBorder(const Paint& paint, double lineWidth = 1) const;
  /// Only the part of the outline between the fractions `from` and `to` of its length.
  Shape trim(double from, double to) const;

 private:
  View painted(std::optional<Paint> fill, std::optional<Paint> stroke, StrokeStyle style,
               bool inside) const;

  ShapeGeometry geometry_;
  double trimFrom_;
  double trimTo_;
};

Shape Rectangle();
Shape RoundedRectangle(double cornerRadius, CornerStyle style = CornerStyle::circular);
Shape Capsule(CornerStyle style = CornerStyle::circular);
Shape Circle();

}  // namespace ui
