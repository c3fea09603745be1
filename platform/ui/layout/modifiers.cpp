/*
 * Lays out modifiers that keep their child's size. The pass-through base forwards sizing, baseline
 * and placement to the child unchanged. Most subclasses override only placement, to draw a
 * decoration, shift the child, wrap its elements or record a value on the sink. The environment
 * nodes instead lay out the child, or content built from the environment, with a derived context.
 */
#include "platform/ui/layout/modifiers.hpp"

#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/zstack.hpp"

namespace ui::layout {

Size PassThroughNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  return ctx.size(child_, p);
}

std::optional<double> PassThroughNode::firstBaseline(const ProposedSize& p,
                                                     const Context& ctx) const {
  return ctx.baseline(child_, p);
}

void PassThroughNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                            ElementSink& sink) const {
  ctx.place(child_, bounds, p, sink);
}

void DecorationNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                           ElementSink& sink) const {
  auto drawDecoration = [&] {
    // The decoration is proposed exactly the child's bounds; a decoration that reports another
    // size is aligned within them rather than stretched.
    const auto dp = ProposedSize::exactly(bounds.size);
    const Size s = ctx.size(decoration_, dp);
    const Point o = alignedOrigin(alignment_, bounds.size, s);
    ctx.place(decoration_, Rect{{bounds.minX() + o.x, bounds.minY() + o.y}, s}, dp, sink);
  };
  // Placement order is drawing order: a background goes to the sink before the child, and an
  // overlay after it.
  if (behind_) drawDecoration();
  ctx.place(child_, bounds, p, sink);
  if (!behind_) drawDecoration();
}

void OffsetNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                       ElementSink& sink) const {
  ctx.place(child_, bounds.offsetBy(dx_, dy_), p, sink);
}

Size EnvironmentNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  // Each call derives the changed context anew, so sizing, baseline and placement all see the same
  // environment.
  return inner(ctx).size(child_, p);
}

std::optional<double> EnvironmentNode::firstBaseline(const ProposedSize& p,
                                                     const Context& ctx) const {
  return inner(ctx).baseline(child_, p);
}

void EnvironmentNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                            ElementSink& sink) const {
  inner(ctx).place(child_, bounds, p, sink);
}

void WrappingNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                         ElementSink& sink) const {
  Element e = makeElement(kind_, bounds, ctx.env());
  decorate_(e);
  // Opening before the child and closing after it nests every element the child places inside the
  // wrapping element.
  sink.open(std::move(e));
  ctx.place(child_, bounds, p, sink);
  sink.close();
}

void WidgetURLNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                          ElementSink& sink) const {
  // The first URL placed wins: an outer node places before its child, so the outermost one is
  // kept.
  if (!sink.widgetURL) sink.widgetURL = url_;
  ctx.place(child_, bounds, p, sink);
}

void ContainerBackgroundNode::place(const Rect& bounds, const ProposedSize& p,
                                    const Context& ctx, ElementSink& sink) const {
  if (!sink.containerBackground) {
    // Only the first container background is laid out. It spans the whole widget taken from the
    // session, not this node's bounds, and goes into its own group stored on the sink rather than
    // into the tree.
    const Rect& widget = ctx.session().widgetBounds();
    Element group = makeElement(ElementKind::group, widget, ctx.env());
    group.role = "containerBackground";
    ElementSink inner(group);
    const auto wp = ProposedSize::exactly(widget.size);
    const Size s = ctx.size(background_, wp);
    const Point o = alignedOrigin(Alignment::center, widget.size, s);
    ctx.place(background_, Rect{{widget.minX() + o.x, widget.minY() + o.y}, s}, wp, inner);
    sink.containerBackground = std::move(group);
  }
  ctx.place(child_, bounds, p, sink);
}

const View& EnvironmentReaderNode::content(const Context& ctx) const {
  // Unlike the geometry reader, this passes an empty size, since the content depends only on the
  // environment.
  return ctx.session().built(this, &ctx.env(), Size{},
                             [&] { return build_(ctx.env()); });
}

Size EnvironmentReaderNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  return ctx.size(content(ctx), p);
}

std::optional<double> EnvironmentReaderNode::firstBaseline(const ProposedSize& p,
                                                           const Context& ctx) const {
  return ctx.baseline(content(ctx), p);
}

void EnvironmentReaderNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                                  ElementSink& sink) const {
  ctx.place(content(ctx), bounds, p, sink);
}

}  // namespace ui::layout
