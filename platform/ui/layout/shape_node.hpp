// The layout node that paints a shape: it takes the whole size offered (kDefaultShapeSize
// when the proposal is unspecified) and adds one shape element. `ui::Shape` makes its
// views from it; the view core paints plain backgrounds with it directly, so views need
// not know shapes.
//
//   View(layout::shapeNode(ShapeGeometry{ShapeKind::rectangle}, 0, 1, paint, std::nullopt, {},
//                          /*inside=*/false, /*useForeground=*/false));
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/color.hpp"
#include "platform/ui/layout/node.hpp"
#include "platform/ui/shape_geometry.hpp"

namespace ui::layout {

/// `from` and `to` trim the outline (clamped to 0…1); `inside` draws the stroke inside the
/// outline; `useForeground` fills with the environment's foreground style instead.
std::shared_ptr<const Node> shapeNode(const ShapeGeometry& g, double from, double to, std::optional<Paint> fill,
                                      std::optional<Paint> stroke, StrokeStyle style, bool inside,
                                      bool useForeground);

}  // namespace ui::layout
