// Which tap target lies under a point: the innermost link or intent button whose frame
// contains it (later-drawn siblings first, clipped-away parts excluded), else the
// widget URL.
//
//   if (auto hit = ui::hitTest(widget, {40, 120})) {
//     if (hit->intent) run(*hit->intent); else open(*hit->url);
//   }
#pragma once

#include <optional>
#include <string>

#include "platform/ui/element.hpp"

namespace ui {

struct HitTarget {
  /// Set for a link or the widget URL.
  std::optional<std::string> url;
  /// Set for an intent button.
  std::optional<IntentDescription> intent;
  Rect frame;
  /// No link or button was under the point: the widget URL applies.
  bool isWidgetURL = false;
};

std::optional<HitTarget> hitTest(const LaidOutWidget& widget, Point point);

}  // namespace ui
