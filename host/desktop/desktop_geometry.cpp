/*
 * Computes how much two rectangles overlap and uses that to find the output showing most of a
 * widget, then turns the widget's corner into a point relative to that output. `placeShowing`
 * calls `outputShowing`, which calls `overlap` for each output, and then `onOutput` does the
 * translation; `onDesktop` reverses it. The returned pointers point into the caller's vector.
 */
#include "host/desktop/desktop_geometry.hpp"

#include <algorithm>

namespace host::desktop {

long DesktopRect::overlap(const DesktopRect& other) const {
  // Intersection width is the nearer right edge minus the farther left edge; it is zero or
  // negative when they do not meet, e.g. {0,0,100,50} and {100,0,10,10} give 100 - 100 = 0.
  const long w = std::min(x + width, other.x + other.width) - std::max(x, other.x);
  const long h = std::min(y + height, other.y + other.height) - std::max(y, other.y);
  // Both sides must be positive, since two negative spans would multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

const DesktopOutput* outputNamed(const std::vector<DesktopOutput>& outputs, std::string_view name) {
  const auto found =
      std::find_if(outputs.begin(), outputs.end(), [&](const DesktopOutput& output) { return output.name == name; });
  return found == outputs.end() ? nullptr : &*found;
}

const DesktopOutput* outputShowing(const std::vector<DesktopOutput>& outputs, const DesktopRect& rect) {
  const DesktopOutput* best = nullptr;
  long bestArea = 0;
  for (const auto& output : outputs) {
    // The strict > keeps the first of equal overlaps, and because bestArea starts at 0 an output
    // sharing nothing never wins.
    if (const long area = rect.overlap(output.geometry); area > bestArea) {
      best = &output;
      bestArea = area;
    }
  }
  return best;
}

WidgetPlace placeShowing(const std::vector<DesktopOutput>& outputs, const DesktopRect& rect) {
  const DesktopPoint corner{rect.x, rect.y};
  if (const DesktopOutput* output = outputShowing(outputs, rect)) return {output->name, onOutput(*output, corner)};
  // No output shows it: the name stays empty and the corner stays in desktop coordinates.
  return {"", corner};
}

DesktopPoint onDesktop(const DesktopOutput& output, DesktopPoint onOutput) {
  return {output.geometry.x + onOutput.x, output.geometry.y + onOutput.y};
}

DesktopPoint onOutput(const DesktopOutput& output, DesktopPoint onDesktop) {
  // For example, HDMI-1 at desktop x 1280 turns desktop x 1300 into 20.
  return {onDesktop.x - output.geometry.x, onDesktop.y - output.geometry.y};
}

}  // namespace host::desktop
