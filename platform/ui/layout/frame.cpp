/*
 * Layout nodes with one child: fixed and flexible frames, padding and fixed size. Each turns its
 * proposal into one for the child, measures the child through Context::size, and derives its own
 * size, baseline or placement from that. place measures the child again with the same proposal,
 * which the session's cache answers, and gives the child a rect of its measured size inside the
 * node's bounds, set by alignment or insets.
 */
#include "platform/ui/layout/frame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/zstack.hpp"

namespace ui::layout {

namespace {

std::optional<double> clampProposal(const FlexibleLimits& l, std::optional<double> proposed) {
  // With no proposal the ideal is used, and it may itself be absent; a proposal is clamped with
  // min applied last, so min 50, max 30 and a proposal of 40 give 50.
  if (!proposed) return l.ideal;
  double v = *proposed;
  if (l.max) v = std::min(v, *l.max);
  if (l.min) v = std::max(v, *l.min);
  return v;
}

/// Places `child` of size `childSize` in `bounds` by `alignment`.
Rect alignedChild(const Rect& bounds, Size childSize, const Alignment& alignment) {
  const Point o = alignedOrigin(alignment, bounds.size, childSize);
  return {{bounds.minX() + o.x, bounds.minY() + o.y}, childSize};
}

}  // namespace

double flexibleLength(const FlexibleLimits& l, std::optional<double> proposed, double child) {
  if (l.min && l.max) {
    const double base = proposed.value_or(l.ideal.value_or(child));
    // Using max(min, max) as the upper bound keeps std::clamp's precondition when min exceeds max;
    // with min 100, max 200 and neither proposal nor ideal, a child of 50 gives 100.
    return std::clamp(base, *l.min, std::max(*l.min, *l.max));
  }
  double v = child;
  // Starting from the child, a smaller offer shrinks the length but not below min, and a larger
  // offer grows it but not above max: min 40, child 80 and an offer of 60 give 60.
  if (l.min && proposed && *proposed < v) v = std::max(*proposed, *l.min);
  if (l.max && proposed && *proposed > v) v = std::min(*proposed, *l.max);
  // An unbounded maximum reports the whole offer even for a larger child, which then
  // overflows from the frame's alignment (and is cut by any clip around it).
  if (l.max && std::isinf(*l.max) && proposed) v = *proposed;
  // These two steps apply even with no proposal, so a child of 10 under min 40 reports 40.
  if (l.min) v = std::max(v, *l.min);
  if (l.max) v = std::min(v, *l.max);
  return v;
}

// Fixed frame.

ProposedSize FixedFrameNode::childProposal(const ProposedSize& p) const {
  return {width_ ? width_ : p.width, height_ ? height_ : p.height};
}

Size FixedFrameNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  // When both lengths are fixed, the child is not measured at all.
  if (width_ && height_) return {*width_, *height_};
  const Size child = ctx.size(child_, childProposal(p));
  return {width_.value_or(child.width), height_.value_or(child.height)};
}

std::optional<double> FixedFrameNode::firstBaseline(const ProposedSize& p,
                                                    const Context& ctx) const {
  const auto cp = childProposal(p);
  auto b = ctx.baseline(child_, cp);
  if (!b) return std::nullopt;
  // The node's own size comes from the cache once measured; the child's baseline is moved down by
  // the offset alignment gives it within that size.
  const Size own = ctx.size(*this, p);
  return alignedOrigin(alignment_, own, ctx.size(child_, cp)).y + *b;
}

void FixedFrameNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                           ElementSink& sink) const {
  const auto cp = childProposal(p);
  ctx.place(child_, alignedChild(bounds, ctx.size(child_, cp), alignment_), cp, sink);
}

// Flexible frame.

ProposedSize FlexibleFrameNode::childProposal(const ProposedSize& p) const {
  return {clampProposal(width_, p.width), clampProposal(height_, p.height)};
}

Size FlexibleFrameNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  const Size child = ctx.size(child_, childProposal(p));
  return {flexibleLength(width_, p.width, child.width),
          flexibleLength(height_, p.height, child.height)};
}

std::optional<double> FlexibleFrameNode::firstBaseline(const ProposedSize& p,
                                                       const Context& ctx) const {
  const auto cp = childProposal(p);
  auto b = ctx.baseline(child_, cp);
  if (!b) return std::nullopt;
  const Size own = ctx.size(*this, p);
  return alignedOrigin(alignment_, own, ctx.size(child_, cp)).y + *b;
}

void FlexibleFrameNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                              ElementSink& sink) const {
  const auto cp = childProposal(p);
  ctx.place(child_, alignedChild(bounds, ctx.size(child_, cp), alignment_), cp, sink);
}

// Padding.

Size PaddingNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  // The child is offered the proposal less the insets, and the node adds the horizontal and
  // vertical insets back onto the child's answer.
  const Size child = ctx.size(child_, p.inset(insets_));
  return {child.width + insets_.horizontal(), child.height + insets_.vertical()};
}

std::optional<double> PaddingNode::firstBaseline(const ProposedSize& p, const Context& ctx) const {
  auto b = ctx.baseline(child_, p.inset(insets_));
  if (!b) return std::nullopt;
  return insets_.top + *b;
}

void PaddingNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                        ElementSink& sink) const {
  const auto cp = p.inset(insets_);
  const Size child = ctx.size(child_, cp);
  // The child keeps its measured size, offset by the leading and top insets; it is not stretched
  // to fill the bounds.
  ctx.place(child_, Rect{{bounds.minX() + insets_.leading, bounds.minY() + insets_.top}, child},
            cp, sink);
}

// Fixed size.

Size FixedSizeNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  return ctx.size(child_, childProposal(p));
}

std::optional<double> FixedSizeNode::firstBaseline(const ProposedSize& p,
                                                   const Context& ctx) const {
  return ctx.baseline(child_, childProposal(p));
}

void FixedSizeNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                          ElementSink& sink) const {
  // Once the child has chosen its ideal length, it is placed with that length as a firm
  // proposal, so flexible parts inside (a bar beside a text) fill what it chose.
  const Size ideal = ctx.size(child_, childProposal(p));
  // Only the axes this node fixes get the firm length; the other axes keep the parent's proposal.
  const ProposedSize placed{horizontal_ ? std::optional(ideal.width) : p.width,
                            vertical_ ? std::optional(ideal.height) : p.height};
  // The child gets its ideal size at the origin of the bounds, whatever size the bounds have.
  ctx.place(child_, Rect{bounds.origin, ideal}, placed, sink);
}

}  // namespace ui::layout
