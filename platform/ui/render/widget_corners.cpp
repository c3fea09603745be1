#include "platform/ui/render/widget_corners.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/render/cairo_outline.hpp"

namespace ui {
namespace {

/// How far past the corner's radius a continuous corner's curve begins, with room for
/// the antialiased pixels around it.
constexpr double kCornerReach = 1.6;
/// Glyphs reach past their text's box (italics, emoji bearings, accents above capitals).
constexpr double kGlyphOverhang = 4;

Rect grown(const Rect& r, double by) {
  return {{r.minX() - by, r.minY() - by}, {r.width() + 2 * by, r.height() + 2 * by}};
}

Rect united(const Rect& a, const Rect& b) {
  const double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
  const double x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool overlaps(const Rect& a, double x0, double y0, double x1, double y1) {
  return a.minX() < x1 && a.maxX() > x0 && a.minY() < y1 && a.maxY() > y0;
}

}  // namespace

WidgetCorners::WidgetCorners(Rect bounds, double radius)
    : bounds_(bounds), radius_(std::max(0.0, radius)), reach_(radius_ * kCornerReach) {}

bool WidgetCorners::reaches(const Rect& r) const {
  if (!rounded()) return false;
  const Rect& b = bounds_;
  // Ink past an edge is cut there by the same outline.
  if (r.minX() < b.minX() || r.minY() < b.minY() || r.maxX() > b.maxX() || r.maxY() > b.maxY()) return true;
  return overlaps(r, b.minX() - reach_, b.minY() - reach_, b.minX() + reach_, b.minY() + reach_) ||
         overlaps(r, b.maxX() - reach_, b.minY() - reach_, b.maxX() + reach_, b.minY() + reach_) ||
         overlaps(r, b.minX() - reach_, b.maxY() - reach_, b.minX() + reach_, b.maxY() + reach_) ||
         overlaps(r, b.maxX() - reach_, b.maxY() - reach_, b.maxX() + reach_, b.maxY() + reach_);
}

void WidgetCorners::clip(cairo_t* cr) const {
  if (!rounded()) return;
  cairo_new_path(cr);
  appendOutline(cr, ShapeGeometry{ShapeKind::roundedRectangle, radius_, CornerStyle::continuous}, bounds_);
  cairo_clip(cr);
}

namespace {

/// `ink` turned about `centre` by any angle: within the circle through its farthest corner.
Rect turned(const Rect& ink, Point centre) {
  const double dx = std::max(std::abs(ink.minX() - centre.x), std::abs(ink.maxX() - centre.x));
  const double dy = std::max(std::abs(ink.minY() - centre.y), std::abs(ink.maxY() - centre.y));
  const double r = std::hypot(dx, dy);
  return {{centre.x - r, centre.y - r}, {2 * r, 2 * r}};
}

Rect unturnedOwnInk(const Element& e) {
  double margin = 1;  // antialiasing
  if (e.shape && e.shape->stroke) margin += e.shape->strokeStyle.lineWidth;
  if (e.kind == ElementKind::text || e.kind == ElementKind::symbol) {
    margin += kGlyphOverhang + (e.font ? e.font->size * 0.25 : 0);
  }
  return grown(e.frame, margin);
}

}  // namespace

Rect ownInk(const Element& e) {
  const Rect ink = unturnedOwnInk(e);
  return e.rotationDegrees != 0 ? turned(ink, e.frame.center()) : ink;
}

Rect subtreeInk(const Element& e) {
  Rect ink = unturnedOwnInk(e);
  if (!e.clip) {  // with one, nothing below is drawn outside it
    for (const auto& child : e.children) ink = united(ink, subtreeInk(child));
  }
  return e.rotationDegrees != 0 ? turned(ink, e.frame.center()) : ink;
}

}  // namespace ui
