#include "host/desktop/desktop_arrangement.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace host::desktop {
namespace {

constexpr int kSearchStep = 8;

struct Placed {
  const DesktopOutput* output = nullptr;
  DesktopRect rect;
};

bool clear(const DesktopRect& rect, const std::vector<DesktopRect>& taken) {
  const DesktopRect wanted{rect.x - kWidgetGap, rect.y - kWidgetGap, rect.width + 2 * kWidgetGap,
                           rect.height + 2 * kWidgetGap};
  return std::none_of(taken.begin(), taken.end(), [&](const DesktopRect& r) { return r.intersects(wanted); });
}

/// Every spot of the search grid on `output` where a `width` × `height` widget fits.
template <typename Visit>
void forEachSpot(const DesktopOutput& output, int width, int height, Visit&& visit) {
  const DesktopRect& area = output.workArea;
  for (int y = area.y + kWidgetGap; y + height <= area.y + area.height; y += kSearchStep) {
    for (int x = area.x + kWidgetGap; x + width <= area.x + area.width; x += kSearchStep) {
      if (visit(DesktopRect{x, y, width, height})) return;
    }
  }
}

/// Moved inside the output's work area (the top-left corner wins when it is too small).
DesktopRect pulledInside(DesktopRect rect, const DesktopRect& area) {
  rect.x = std::max(area.x, std::min(rect.x, area.x + area.width - rect.width));
  rect.y = std::max(area.y, std::min(rect.y, area.y + area.height - rect.height));
  return rect;
}

const DesktopOutput* outputNamed(const std::vector<DesktopOutput>& outputs, const std::string& name) {
  for (const auto& output : outputs) {
    if (output.name == name) return &output;
  }
  return nullptr;
}

/// The output that shows most of `rect`; none when it is on no output at all.
const DesktopOutput* outputShowing(const std::vector<DesktopOutput>& outputs, const DesktopRect& rect) {
  const DesktopOutput* best = nullptr;
  long bestArea = 0;
  for (const auto& output : outputs) {
    const auto& g = output.geometry;
    const long w = std::min(rect.x + rect.width, g.x + g.width) - std::max(rect.x, g.x);
    const long h = std::min(rect.y + rect.height, g.y + g.height) - std::max(rect.y, g.y);
    if (w > 0 && h > 0 && w * h > bestArea) {
      best = &output;
      bestArea = w * h;
    }
  }
  return best;
}

}  // namespace

Arrangement arrangeWidgets(const std::vector<DesktopOutput>& givenOutputs, const std::vector<WidgetToArrange>& widgets,
                           const std::map<std::string, WidgetPlace>& known) {
  std::vector<DesktopOutput> outputs = givenOutputs;
  if (outputs.empty()) outputs.push_back({"", {0, 0, 1280, 800}, {0, 0, 1280, 800}});

  std::map<std::string, Placed> placed;
  std::vector<DesktopRect> taken;
  std::vector<std::pair<const WidgetToArrange*, Placed>> toMove;
  std::vector<const WidgetToArrange*> fresh;

  for (const auto& widget : widgets) {
    const auto remembered = known.find(widget.id);
    if (remembered == known.end()) {
      fresh.push_back(&widget);
      continue;
    }
    const WidgetPlace& place = remembered->second;
    Placed at;
    bool displaced = widget.resized;
    if (place.output.empty()) {
      at.rect = {place.point.x, place.point.y, widget.width, widget.height};
      at.output = outputShowing(outputs, at.rect);
    } else if ((at.output = outputNamed(outputs, place.output))) {
      at.rect = {at.output->geometry.x + place.point.x, at.output->geometry.y + place.point.y, widget.width,
                 widget.height};
    }
    if (!at.output) {
      // Its output is gone: the same spot on the first one.
      at.output = &outputs.front();
      at.rect = {at.output->geometry.x + place.point.x, at.output->geometry.y + place.point.y, widget.width,
                 widget.height};
      displaced = true;
    }
    if (!at.output->workArea.contains(at.rect)) {
      at.rect = pulledInside(at.rect, at.output->workArea);
      displaced = true;
    }
    if (displaced) {
      toMove.emplace_back(&widget, at);
    } else {
      placed[widget.id] = at;
      taken.push_back(at.rect);
    }
  }

  for (auto& [widget, at] : toMove) {
    // The nearest clear spot on any output; where it was pulled to when none is clear.
    long best = std::numeric_limits<long>::max();
    std::optional<Placed> nearest;
    if (clear(at.rect, taken)) nearest = at;
    for (const auto& output : outputs) {
      if (nearest && nearest->rect == at.rect) break;
      forEachSpot(output, widget->width, widget->height, [&](const DesktopRect& spot) {
        if (!clear(spot, taken)) return false;
        const long dx = spot.x - at.rect.x, dy = spot.y - at.rect.y;
        if (dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          nearest = Placed{&output, spot};
        }
        return false;
      });
    }
    if (nearest) at = *nearest;
    placed[widget->id] = at;
    taken.push_back(at.rect);
  }

  int cascaded = 0;
  for (const auto* widget : fresh) {
    std::optional<Placed> spot;
    for (const auto& output : outputs) {
      forEachSpot(output, widget->width, widget->height, [&](const DesktopRect& rect) {
        if (!clear(rect, taken)) return false;
        spot = Placed{&output, rect};
        return true;
      });
      if (spot) break;
    }
    if (!spot) {
      // Nothing is clear: down and right from the corner, each a step beyond the last.
      const DesktopOutput& output = outputs.front();
      const DesktopRect& area = output.workArea;
      const int room = std::max(1, std::min(area.width - widget->width, area.height - widget->height) - kWidgetGap);
      const int steps = std::max(1, room / kCascadeStep);
      // Half a search step off the grid, so a cascaded widget never lies exactly on one
      // placed in a row; each further round of the cascade a little further in.
      const int offset = kWidgetGap + kSearchStep / 2 + (cascaded % steps) * kCascadeStep +
                         (cascaded / steps) * (kCascadeStep / 4) % kCascadeStep;
      spot = Placed{&output, pulledInside({area.x + offset, area.y + offset, widget->width, widget->height}, area)};
      ++cascaded;
    }
    placed[widget->id] = *spot;
    taken.push_back(spot->rect);
  }

  Arrangement arrangement;
  for (const auto& [id, at] : placed) {
    arrangement.onScreen[id] = {at.rect.x, at.rect.y};
    arrangement.places[id] = {at.output->name,
                              {at.rect.x - at.output->geometry.x, at.rect.y - at.output->geometry.y}};
  }
  return arrangement;
}

}  // namespace host::desktop
