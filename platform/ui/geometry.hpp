// Points, sizes, rectangles, insets and alignments of the view layer.
//
// Everything is in points (floating point); rounding to device pixels happens only
// when drawing.
//
//   ui::Rect r{{16, 16}, {138, 20}};
//   ui::Point centre = r.center();
//   ui::Alignment a = ui::Alignment::topLeading;
#pragma once

#include <algorithm>
#include <limits>

namespace ui {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  Point origin;
  Size size;

  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  Point center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
  bool contains(Point p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  Rect offsetBy(double dx, double dy) const { return {{origin.x + dx, origin.y + dy}, size}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;

  static EdgeInsets all(double v) { return {v, v, v, v}; }
  double horizontal() const { return leading + trailing; }
  double vertical() const { return top + bottom; }
  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

/// Which edges a padding applies to.
enum class Edges : unsigned {
  top = 1,
  leading = 2,
  bottom = 4,
  trailing = 8,
  horizontal = leading | trailing,
  vertical = top | bottom,
  all = top | leading | bottom | trailing,
};
inline Edges operator|(Edges a, Edges b) {
  return static_cast<Edges>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool contains(Edges set, Edges e) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(e)) != 0;
}

enum class Axis { horizontal, vertical };

/// Where children sit across a vertical stack, or inside a frame horizontally.
enum class HorizontalAlignment {
  /// Left edges line up.
  leading,
  /// Centres line up.
  center,
  /// Right edges line up.
  trailing,
};

/// Where children sit across a horizontal stack, or inside a frame vertically.
enum class VerticalAlignment {
  top,
  center,
  bottom,
  /// The first line of text of each child lines up; a child without text lines up its
  /// bottom edge.
  firstTextBaseline,
};

struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::center;
  VerticalAlignment vertical = VerticalAlignment::center;

  static const Alignment center, leading, trailing, top, bottom, topLeading, topTrailing,
      bottomLeading, bottomTrailing;
  friend bool operator==(const Alignment&, const Alignment&) = default;
};

inline const Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline const Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline const Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline const Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline const Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline const Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline const Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline const Alignment Alignment::bottomLeading{HorizontalAlignment::leading,
                                                VerticalAlignment::bottom};
inline const Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing,
                                                 VerticalAlignment::bottom};

/// A point in a view's own unit square: (0, 0) top-left, (1, 1) bottom-right.
struct UnitPoint {
  double x = 0.5;
  double y = 0.5;

  static constexpr UnitPoint topLeading() { return {0, 0}; }
  static constexpr UnitPoint top() { return {0.5, 0}; }
  static constexpr UnitPoint topTrailing() { return {1, 0}; }
  static constexpr UnitPoint leading() { return {0, 0.5}; }
  static constexpr UnitPoint center() { return {0.5, 0.5}; }
  static constexpr UnitPoint trailing() { return {1, 0.5}; }
  static constexpr UnitPoint bottomLeading() { return {0, 1}; }
  static constexpr UnitPoint bottom() { return {0.5, 1}; }
  static constexpr UnitPoint bottomTrailing() { return {1, 1}; }
  friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
};

/// Offset of a child of length `child` inside `container` along one axis.
inline double alignedOffset(HorizontalAlignment a, double container, double child) {
  switch (a) {
    case HorizontalAlignment::leading: return 0;
    case HorizontalAlignment::center: return (container - child) / 2;
    case HorizontalAlignment::trailing: return container - child;
  }
  return 0;
}

}  // namespace ui
