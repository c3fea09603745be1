#include "platform/ui/shape_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

using Op = PathSegment::Op;

// A quarter circle as a cubic: control points at this fraction of the radius.
constexpr double kCircleHandle = 0.5522847498;
// Continuous corners start this many radii before the corner and bend with longer
// handles, so the curvature builds up gradually instead of jumping at the tangent point.
constexpr double kContinuousExtent = 1.528;
constexpr double kContinuousHandle = 0.775;

struct Corner {
  double extent;  // distance from the corner where the curve starts
  double handle;  // fraction of `extent` the control points reach towards the corner
};

Corner cornerFor(const ShapeGeometry& g, double radius, double maxExtent) {
  radius = std::max(0.0, std::min(radius, maxExtent));
  if (g.style == CornerStyle::circular || radius <= 0) return {radius, kCircleHandle};
  // Where the smooth ramp does not fit, blend back towards a circular corner.
  const double extent = std::min(radius * kContinuousExtent, maxExtent);
  const double t = (extent / radius - 1.0) / (kContinuousExtent - 1.0);
  return {extent, kCircleHandle + (kContinuousHandle - kCircleHandle) * std::clamp(t, 0.0, 1.0)};
}

void roundedRect(std::vector<PathSegment>& out, const Rect& r, const Corner& c) {
  const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  const double e = c.extent, k = 1.0 - c.handle;
  auto line = [&](double x, double y) { out.push_back({Op::line, {}, {}, {x, y}}); };
  auto curve = [&](Point a, Point b, Point to) { out.push_back({Op::curve, a, b, to}); };
  out.push_back({Op::move, {}, {}, {(x0 + x1) / 2, y0}});
  line(x1 - e, y0);
  curve({x1 - e * k, y0}, {x1, y0 + e * k}, {x1, y0 + e});
  line(x1, y1 - e);
  curve({x1, y1 - e * k}, {x1 - e * k, y1}, {x1 - e, y1});
  line(x0 + e, y1);
  curve({x0 + e * k, y1}, {x0, y1 - e * k}, {x0, y1 - e});
  line(x0, y0 + e);
  curve({x0, y0 + e * k}, {x0 + e * k, y0}, {x0 + e, y0});
  out.push_back({Op::close, {}, {}, {(x0 + x1) / 2, y0}});
}

}  // namespace

const char* shapeName(ShapeKind k) {
  switch (k) {
    case ShapeKind::rectangle: return "rectangle";
    case ShapeKind::roundedRectangle: return "roundedRectangle";
    case ShapeKind::capsule: return "capsule";
    case ShapeKind::circle: return "circle";
  }
  return "rectangle";
}

std::vector<PathSegment> outline(const ShapeGeometry& g, const Rect& r) {
  std::vector<PathSegment> out;
  const double half = std::min(r.width(), r.height()) / 2;
  switch (g.kind) {
    case ShapeKind::rectangle:
      roundedRect(out, r, {0, kCircleHandle});
      break;
    case ShapeKind::roundedRectangle:
      roundedRect(out, r, cornerFor(g, g.cornerRadius, half));
      break;
    case ShapeKind::capsule:
      roundedRect(out, r, cornerFor(g, half, half));
      break;
    case ShapeKind::circle: {
      // Starts at the trailing point and runs clockwise, four quarter arcs.
      const Point c = r.center();
      const double k = half * kCircleHandle;
      out.push_back({Op::move, {}, {}, {c.x + half, c.y}});
      out.push_back({Op::curve, {c.x + half, c.y + k}, {c.x + k, c.y + half}, {c.x, c.y + half}});
      out.push_back({Op::curve, {c.x - k, c.y + half}, {c.x - half, c.y + k}, {c.x - half, c.y}});
      out.push_back({Op::curve, {c.x - half, c.y - k}, {c.x - k, c.y - half}, {c.x, c.y - half}});
      out.push_back({Op::curve, {c.x + k, c.y - half}, {c.x + half, c.y - k}, {c.x + half, c.y}});
      out.push_back({Op::close, {}, {}, {c.x + half, c.y}});
      break;
    }
  }
  return out;
}

}  // namespace ui
