// A shape's outline as a Cairo path.
//
//   ui::appendOutline(cr, {ui::ShapeKind::roundedRectangle, 22, ui::CornerStyle::continuous}, bounds);
//   cairo_clip(cr);
#pragma once

#include "platform/ui/geometry.hpp"
#include "platform/ui/shape_geometry.hpp"

typedef struct _cairo cairo_t;

namespace ui {

/// Appends the outline of `g` in `r` to the current path.
void appendOutline(cairo_t* cr, const ShapeGeometry& g, const Rect& r);

}  // namespace ui
