/*
 * Finds the tap target under a point by walking the laid-out element tree depth-first.
 */
#include "platform/ui/render/hit_testing.hpp"

namespace ui {

namespace {

// Children are tried last first, so a later-drawn sibling wins. Only a clipping element cuts off
// its subtree. A link or button parent is hit only when none of its children is.
const Element* innermost(const Element& e, Point p) {
  if (e.clip && !e.frame.contains(p)) return nullptr;
  for (auto it = e.children.rbegin(); it != e.children.rend(); ++it) {
    if (const Element* hit = innermost(*it, p)) return hit;
  }
  const bool target = e.kind == ElementKind::link || e.kind == ElementKind::button;
  return target && e.frame.contains(p) ? &e : nullptr;
}

}  // namespace

std::optional<HitTarget> hitTest(const LaidOutWidget& widget, Point point) {
  // A point outside the root frame hits nothing, not even the widget URL.
  if (!widget.root.frame.contains(point)) return std::nullopt;
  if (const Element* hit = innermost(widget.root, point)) {
    return HitTarget{hit->link, hit->intent, hit->frame, false};
  }
  if (widget.widgetURL) return HitTarget{widget.widgetURL, std::nullopt, widget.root.frame, true};
  return std::nullopt;
}

}  // namespace ui
