// The widget's rounded outline, cut only where drawing reaches it: an element whose ink
// stays inside the widget and clear of the four corners is drawn without the clip (a
// clip costs every fill a mask pass), everything else through it.
//
//   const ui::WidgetCorners corners(bounds, 22);
//   if (corners.reaches(inkBounds)) corners.clip(cr);
#pragma once

#include "platform/ui/element.hpp"

typedef struct _cairo cairo_t;

namespace ui {

class WidgetCorners {
 public:
  /// `radius` 0: a plain rectangle, nothing to cut.
  WidgetCorners(Rect bounds, double radius);

  bool rounded() const { return radius_ > 0; }
  /// Whether ink within `r` can fall outside the rounded outline.
  bool reaches(const Rect& r) const;
  /// Clips `cr` to the rounded outline.
  void clip(cairo_t* cr) const;

 private:
  Rect bounds_;
  double radius_;
  /// Side of the square at each corner that holds the whole curve.
  double reach_;
};

/// Where `e`'s own painting can leave ink (its frame grown by strokes, glyph overhang
/// and rotation), without its children.
Rect ownInk(const Element& e);
/// The same for `e` and everything below it.
Rect subtreeInk(const Element& e);

}  // namespace ui
