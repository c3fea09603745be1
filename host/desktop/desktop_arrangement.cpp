#include "host/desktop/desktop_arrangement.hpp"

#include <algorithm>
#include <cstdlib>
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

bool overlapsAny(const DesktopRect& rect, const std::vector<DesktopRect>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const DesktopRect& r) { return r.intersects(rect); });
}

/// Moved inside the output's work area, keeping the gap from its edges where it fits
/// (the top-left corner wins when the area is too small).
DesktopRect pulledInside(DesktopRect rect, const DesktopRect& area) {
  const auto within = [](int at, int size, int start, int length) {
    const int gap = size + 2 * kWidgetGap <= length ? kWidgetGap : 0;
    return std::max(start + gap, std::min(at, start + length - size - gap));
  };
  rect.x = within(rect.x, rect.width, area.x, area.width);
  rect.y = within(rect.y, rect.height, area.y, area.height);
  return rect;
}

/// The cascade for a full desktop, from the work area's corner: steps down and right,
/// then, once a widget would reach the edge, again from the corner shifted by a quarter
/// step. Half a search step off the grid, so a cascaded widget never lies exactly on one
/// placed in a row.
template <typename Visit>
void forEachCascadeStep(const DesktopRect& area, int width, int height, Visit&& visit) {
  constexpr int kShift = kCascadeStep / 4;
  for (int round = 0; round < 16; ++round) {
    const int shiftX = (round % 4) * kShift, shiftY = (round / 4) * kShift;
    for (int step = 0;; ++step) {
      const DesktopRect rect{area.x + kWidgetGap + kSearchStep / 2 + shiftX + step * kCascadeStep,
                             area.y + kWidgetGap + kSearchStep / 2 + shiftY + step * kCascadeStep, width, height};
      if (!area.contains(rect)) break;
      if (visit(rect)) return;
    }
  }
}

/// Another widget's corner this close hides all but a sliver of one of them.
bool cornerHeld(const DesktopRect& rect, const std::vector<DesktopRect>& others) {
  return std::any_of(others.begin(), others.end(), [&](const DesktopRect& r) {
    return std::abs(r.x - rect.x) < kCascadeStep / 4 && std::abs(r.y - rect.y) < kCascadeStep / 4;
  });
}

bool isCascadeStep(const Placed& at) {
  bool step = false;
  forEachCascadeStep(at.output->workArea, at.rect.width, at.rect.height, [&](const DesktopRect& rect) {
    step = rect == at.rect;
    return step;
  });
  return step;
}

bool isOwnCascadeStep(const Placed& at, const std::vector<DesktopRect>& others) {
  return !cornerHeld(at.rect, others) && isCascadeStep(at);
}

/// The first cascade step no other widget holds; the first of all when every one is held.
Placed nextCascadeStep(const DesktopOutput& output, const WidgetToArrange& widget,
                       const std::vector<DesktopRect>& others) {
  std::optional<DesktopRect> first, free;
  forEachCascadeStep(output.workArea, widget.width, widget.height, [&](const DesktopRect& rect) {
    if (!first) first = rect;
    if (cornerHeld(rect, others)) return false;
    free = rect;
    return true;
  });
  if (free) return {&output, *free};
  if (first) return {&output, *first};
  return {&output, pulledInside({output.workArea.x, output.workArea.y, widget.width, widget.height}, output.workArea)};
}

/// Where a widget was remembered, on the output it was remembered on (the first one when
/// that is gone) and inside its work area; displaced when it had to be moved for that or
/// has changed since.
struct RememberedPlace {
  Placed at;
  bool displaced = false;
};

RememberedPlace rememberedPlace(const std::vector<DesktopOutput>& outputs, const WidgetToArrange& widget,
                                const WidgetPlace& place) {
  Placed at;
  bool displaced = widget.changed;
  const auto rectOn = [&](const DesktopOutput& output) {
    const DesktopPoint corner = onDesktop(output, place.point);
    return DesktopRect{corner.x, corner.y, widget.width, widget.height};
  };
  if (place.output.empty()) {
    at.rect = {place.point.x, place.point.y, widget.width, widget.height};
    at.output = outputShowing(outputs, at.rect);
  } else if ((at.output = outputNamed(outputs, place.output))) {
    at.rect = rectOn(*at.output);
  }
  if (!at.output) {
    // Its output is gone: the same spot on the first one.
    at.output = &outputs.front();
    at.rect = rectOn(*at.output);
    displaced = true;
  }
  if (!at.output->workArea.contains(at.rect)) {
    at.rect = pulledInside(at.rect, at.output->workArea);
    displaced = true;
  }
  return {at, displaced};
}

/// For a widget that has to move from `at`: the nearest clear spot on any output; when
/// none is clear, the place it has when that is a cascade step of its own, else the next
/// free step. `everywhere` holds where every widget is now, `at` among them.
Placed movedPlace(const std::vector<DesktopOutput>& outputs, const WidgetToArrange& widget, Placed at,
                  const std::vector<DesktopRect>& taken, const std::vector<DesktopRect>& everywhere) {
  const DesktopRect before = at.rect;
  long best = std::numeric_limits<long>::max();
  std::optional<Placed> nearest;
  if (clear(at.rect, taken)) nearest = at;
  for (const auto& output : outputs) {
    if (nearest && nearest->rect == at.rect) break;
    forEachSpot(output, widget.width, widget.height, [&](const DesktopRect& spot) {
      if (!clear(spot, taken)) return false;
      const long dx = spot.x - at.rect.x, dy = spot.y - at.rect.y;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        nearest = Placed{&output, spot};
      }
      return false;
    });
  }
  if (nearest) return *nearest;
  std::vector<DesktopRect> others = everywhere;
  others.erase(std::find(others.begin(), others.end(), before));
  if (!isOwnCascadeStep(at, others)) at = nextCascadeStep(outputs.front(), widget, others);
  return at;
}

/// For a widget placed for the first time: the first clear spot, output by output; the
/// next free cascade step when the desktop is full.
Placed freshPlace(const std::vector<DesktopOutput>& outputs, const WidgetToArrange& widget,
                  const std::vector<DesktopRect>& taken) {
  std::optional<Placed> spot;
  for (const auto& output : outputs) {
    forEachSpot(output, widget.width, widget.height, [&](const DesktopRect& rect) {
      if (!clear(rect, taken)) return false;
      spot = Placed{&output, rect};
      return true;
    });
    if (spot) break;
  }
  if (!spot) return nextCascadeStep(outputs.front(), widget, taken);
  return *spot;
}

/// Each widget's place on the whole desktop and relative to its output.
Arrangement arrangementOf(const std::map<std::string, Placed>& placed) {
  Arrangement arrangement;
  for (const auto& [id, at] : placed) {
    arrangement.onScreen[id] = {at.rect.x, at.rect.y};
    arrangement.places[id] = {at.output->name, onOutput(*at.output, {at.rect.x, at.rect.y})};
  }
  return arrangement;
}

}  // namespace

Arrangement arrangeWidgets(const std::vector<DesktopOutput>& givenOutputs, const std::vector<WidgetToArrange>& widgets,
                           const std::map<std::string, WidgetPlace>& known) {
  std::vector<DesktopOutput> outputs = givenOutputs;
  if (outputs.empty()) outputs.push_back({"", {0, 0, 1280, 800}, {0, 0, 1280, 800}});

  std::map<std::string, Placed> placed;
  std::vector<DesktopRect> taken;
  std::vector<std::pair<const WidgetToArrange*, Placed>> toMove;
  std::vector<std::pair<const WidgetToArrange*, Placed>> cascaded;
  std::vector<const WidgetToArrange*> fresh;

  for (const auto& widget : widgets) {
    const auto remembered = known.find(widget.id);
    if (remembered == known.end()) {
      fresh.push_back(&widget);
      continue;
    }
    const auto [at, displaced] = rememberedPlace(outputs, widget, remembered->second);
    if (displaced) {
      toMove.emplace_back(&widget, at);
    } else if (isCascadeStep(at)) {
      cascaded.emplace_back(&widget, at);  // gives way to widgets placed in the clear
    } else if (overlapsAny(at.rect, taken)) {
      toMove.emplace_back(&widget, at);  // remembered on top of another: the later one gives way
    } else {
      placed[widget.id] = at;
      taken.push_back(at.rect);
    }
  }
  for (const auto& [widget, at] : cascaded) {
    if (overlapsAny(at.rect, taken)) {
      toMove.emplace_back(widget, at);
    } else {
      placed[widget->id] = at;
      taken.push_back(at.rect);
    }
  }

  // Where every widget still to be placed now is, so that a cascade step is never
  // given to a point another widget holds.
  std::vector<DesktopRect> everywhere = taken;
  for (const auto& [widget, at] : toMove) everywhere.push_back(at.rect);

  for (auto& [widget, at] : toMove) {
    const DesktopRect before = at.rect;
    at = movedPlace(outputs, *widget, at, taken, everywhere);
    *std::find(everywhere.begin(), everywhere.end(), before) = at.rect;
    placed[widget->id] = at;
    taken.push_back(at.rect);
  }

  for (const auto* widget : fresh) {
    const Placed spot = freshPlace(outputs, *widget, taken);
    placed[widget->id] = spot;
    taken.push_back(spot.rect);
  }

  return arrangementOf(placed);
}

Arrangement arrangeAfterWindowManager(const std::vector<DesktopOutput>& outputs,
                                      const std::vector<WidgetToArrange>& widgets,
                                      const std::map<std::string, WidgetPlace>& known, const std::string& id,
                                      DesktopPoint actual) {
  std::vector<WidgetToArrange> all = widgets;
  auto placed = known;
  for (auto& widget : all) {
    if (widget.id != id) continue;
    // Like a drop: where it is now is checked against the others, and it gives way.
    widget.changed = true;
    placed[id] = placeShowing(outputs, {actual.x, actual.y, widget.width, widget.height});
  }
  return arrangeWidgets(outputs, all, placed);
}

DragFrame dragFrame(const std::vector<DesktopOutput>& outputs, std::string_view home, const DesktopRect& dragged,
                    bool parks) {
  const DesktopOutput* own = outputNamed(outputs, home);
  if (!own) return {placeShowing(outputs, dragged), std::nullopt, {}};
  DragFrame frame;
  frame.place = {own->name, onOutput(*own, {dragged.x, dragged.y})};
  const DesktopRect& g = own->geometry;
  if (parks && !dragged.intersects(g)) {
    const bool left = dragged.x + dragged.width / 2 < g.x + g.width / 2;
    const bool above = dragged.y + dragged.height / 2 < g.y + g.height / 2;
    frame.windowAt = WidgetPlace{own->name, {left ? 1 - dragged.width : g.width - 1,
                                             above ? 1 - dragged.height : g.height - 1}};
  }
  for (const auto& output : outputs) {
    if (&output != own && dragged.intersects(output.geometry)) {
      frame.standIns.push_back({output.name, onOutput(output, {dragged.x, dragged.y})});
    }
  }
  return frame;
}

}  // namespace host::desktop
