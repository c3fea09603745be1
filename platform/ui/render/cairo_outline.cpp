/*
 * Appends a shape's outline to the context's current path, segment by segment. It does not start a
 * new path, and it does not stroke, fill or clip, so the caller decides what the path is used for.
 */
#include "platform/ui/render/cairo_outline.hpp"

#include <cairo.h>

namespace ui {

void appendOutline(cairo_t* cr, const ShapeGeometry& g, const Rect& r) {
  for (const auto& s : outline(g, r)) {
    switch (s.op) {
      case PathSegment::Op::move: cairo_move_to(cr, s.to.x, s.to.y); break;
      case PathSegment::Op::line: cairo_line_to(cr, s.to.x, s.to.y); break;
      case PathSegment::Op::curve:
        cairo_curve_to(cr, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y);
        break;
      case PathSegment::Op::close: cairo_close_path(cr); break;
    }
  }
}

}  // namespace ui
