// Where the desktop host keeps each placed widget: its top-left corner in points,
// by widget id, in positions.json beside the installed-widget registry (never in it,
// so what the registry prints stays the same).
//
//   auto positions = widgetkit::loadWidgetPositions(path);   // damaged: empty, error set
//   positions.points["id"] = {40, 60};
//   widgetkit::saveWidgetPositions(path, positions.points);
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace widgetkit {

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
};

struct LoadedWidgetPositions {
  std::map<std::string, DesktopPoint> points;
  /// German description of why the file could not be read; `points` is empty then.
  std::optional<std::string> error;
};

/// positions.json beside installed.json; absent when no configuration folder is known.
std::optional<std::filesystem::path> widgetPositionsPath();

/// A missing file is no error: nothing was moved yet.
LoadedWidgetPositions loadWidgetPositions(const std::filesystem::path& path);

/// Replaces the file atomically; the error text when that failed.
std::optional<std::string> saveWidgetPositions(const std::filesystem::path& path,
                                               const std::map<std::string, DesktopPoint>& points);

/// The first spot in `area`, in rows from its top-left corner, where a `width` × `height`
/// widget keeps `gap` points from every rectangle in `taken`; the area's corner when
/// none is left.
DesktopPoint freeSpot(const DesktopRect& area, int width, int height, const std::vector<DesktopRect>& taken,
                      int gap = 16);

}  // namespace widgetkit
