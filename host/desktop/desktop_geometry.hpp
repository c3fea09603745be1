// Points, rectangles and outputs (monitors) on the whole desktop, and the one rule for
// which output a widget is on: the output that shows the largest part of it. Placing,
// dragging, dropping and taking a place from a window manager all ask this rule.
//
//   const DesktopOutput* on = host::desktop::outputShowing(outputs, {1300, 40, 170, 170});
//   WidgetPlace place = host::desktop::placeShowing(outputs, {1300, 40, 170, 170});   // {"HDMI-1", {20, 40}}
//   DesktopPoint corner = host::desktop::onDesktop(*on, place.point);                  // {1300, 40}
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace host::desktop {

struct DesktopPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const DesktopPoint&, const DesktopPoint&) = default;
};

struct DesktopRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool intersects(const DesktopRect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
  }
  bool contains(const DesktopRect& other) const {
    return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
  }
  /// The area both cover; 0 when they do not meet.
  long overlap(const DesktopRect& other) const;
  friend bool operator==(const DesktopRect&, const DesktopRect&) = default;
};

struct DesktopOutput {
  std::string name;
  /// The whole output and the part of it free of panels, on the whole desktop.
  DesktopRect geometry;
  DesktopRect workArea;
};

struct WidgetPlace {
  /// The output's name; empty in files of older hosts, whose point is on the whole desktop.
  std::string output;
  /// From the output's top-left corner (or the desktop's, without an output).
  DesktopPoint point;
  friend bool operator==(const WidgetPlace&, const WidgetPlace&) = default;
  /// "HDMI-1 40,60", for messages.
  friend std::ostream& operator<<(std::ostream& out, const WidgetPlace& place) {
    return out << place.output << ' ' << place.point.x << ',' << place.point.y;
  }
};

const DesktopOutput* outputNamed(const std::vector<DesktopOutput>& outputs, std::string_view name);

/// The output that shows most of `rect` (the first of equals); none when it is on no output.
const DesktopOutput* outputShowing(const std::vector<DesktopOutput>& outputs, const DesktopRect& rect);

/// `rect`'s corner on the output that shows most of it; on the whole desktop, with no
/// output named, when none shows any of it.
WidgetPlace placeShowing(const std::vector<DesktopOutput>& outputs, const DesktopRect& rect);

/// A point on `output` as a point on the whole desktop, and back.
DesktopPoint onDesktop(const DesktopOutput& output, DesktopPoint onOutput);
DesktopPoint onOutput(const DesktopOutput& output, DesktopPoint onDesktop);

}  // namespace host::desktop
