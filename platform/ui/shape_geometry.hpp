// The outline of a shape in a rectangle, and how a shape is painted.
//
//   ui::ShapeGeometry card{ui::ShapeKind::roundedRectangle, 10, ui::CornerStyle::continuous};
//   auto path = ui::outline(card, {{0, 0}, {100, 40}});   // points of the outline
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/color.hpp"
#include "platform/ui/geometry.hpp"

namespace ui {

/// Size a shape takes when its proposal is unspecified.
inline constexpr double kDefaultShapeSize = 10;

enum class ShapeKind {
  rectangle,
  roundedRectangle,
  /// Ends are half circles; the corner radius is half the shorter side.
  capsule,
  /// The largest circle centred in the rectangle.
  circle,
};

/// Circular corners, or the smoother continuous corners whose curvature grows gradually.
enum class CornerStyle { circular, continuous };

struct ShapeGeometry {
  ShapeKind kind = ShapeKind::rectangle;
  double cornerRadius = 0;
  CornerStyle style = CornerStyle::circular;
  friend bool operator==(const ShapeGeometry&, const ShapeGeometry&) = default;
};

const char* shapeName(ShapeKind k);

enum class LineCap { butt, round, square };

struct StrokeStyle {
  double lineWidth = 1;
  LineCap lineCap = LineCap::butt;
  friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

/// One step of an outline: a move, a line or a cubic curve to `to`.
struct PathSegment {
  enum class Op { move, line, curve, close } op = Op::move;
  Point c1, c2, to;
};

/// The closed outline of `g` in `r`, running clockwise; a circle starts at its trailing
/// point (so a trimmed circle rotated by -90 degrees starts at the top).
std::vector<PathSegment> outline(const ShapeGeometry& g, const Rect& r);

}  // namespace ui
