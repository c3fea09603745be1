/*
 * Layers children on top of each other. Every child gets the stack's own proposal, and the stack
 * is as wide and as high as its widest and highest child. Children are placed in order, so later
 * ones lie above earlier ones. A group uses the same layout but emits no element of its own.
 * firstBaseline and place both use alignedOrigin, so a reported baseline matches where the child
 * is really put.
 */
#include "platform/ui/layout/zstack.hpp"

#include <algorithm>

#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/stack.hpp"
#include "platform/ui/stacks.hpp"

namespace ui::layout {

Point alignedOrigin(const Alignment& alignment, Size container, Size child) {
  double y = 0;
  // Baseline alignment counts as top. For center, a container 100 high with a child 40 high gives
  // y = 30; for bottom it gives 60.
  switch (alignment.vertical) {
    case VerticalAlignment::top:
    case VerticalAlignment::firstTextBaseline: y = 0; break;
    case VerticalAlignment::center: y = (container.height - child.height) / 2; break;
    case VerticalAlignment::bottom: y = container.height - child.height; break;
  }
  return {alignedOffset(alignment.horizontal, container.width, child.width), y};
}

ZStackNode::ZStackNode(Alignment alignment, std::vector<View> children, bool isGroup)
    : alignment_(alignment), children_(flattenChildren(std::move(children))), isGroup_(isGroup) {}

Size ZStackNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  Size out;
  // With no children the result stays the default Size.
  for (const auto& child : children_) {
    const Size s = ctx.size(child, p);
    out.width = std::max(out.width, s.width);
    out.height = std::max(out.height, s.height);
  }
  return out;
}

std::optional<double> ZStackNode::firstBaseline(const ProposedSize& p, const Context& ctx) const {
  // The first child that has a baseline decides. Its baseline is shifted by where the alignment
  // puts that child within the stack's own size.
  const Size own = ctx.size(*this, p);
  for (const auto& child : children_) {
    if (auto b = ctx.baseline(child, p)) {
      return alignedOrigin(alignment_, own, ctx.size(child, p)).y + *b;
    }
  }
  return std::nullopt;
}

void ZStackNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                       ElementSink& sink) const {
  // Opening and closing must pair up, so both are guarded by the same flag.
  if (!isGroup_) {
    Element e = makeElement(ElementKind::stack, bounds, ctx.env());
    sink.open(std::move(e));
  }
  for (const auto& child : children_) {
    const Size s = ctx.size(child, p);
    const Point o = alignedOrigin(alignment_, bounds.size, s);
    // Each child keeps its measured size, not the bounds. It is moved to the bounds' origin plus
    // its aligned offset.
    ctx.place(child, Rect{{bounds.minX() + o.x, bounds.minY() + o.y}, s}, p, sink);
  }
  if (!isGroup_) sink.close();
}

}  // namespace ui::layout

namespace ui {

View ZStack(const ZStackOptions& options, std::vector<View> children) {
  return View(std::make_shared<layout::ZStackNode>(options.alignment, std::move(children), false));
}
View ZStack(std::vector<View> children) { return ZStack(ZStackOptions{}, std::move(children)); }

// A group is always center-aligned and passes true, so it emits no stack element.
View Group(std::vector<View> children) {
  return View(
      std::make_shared<layout::ZStackNode>(Alignment::center, std::move(children), true));
}

}  // namespace ui
