/*
 * Lays out rows and columns in three passes: measureAlong proposes lengths along the axis and
 * sizes every child, alignAcross gives each child its offset across the axis by alignment or by
 * first baselines, and lineUp sets the frames one after another; arrange runs them in that order
 * and then looks for a first baseline. sizeThatFits, firstBaseline and place each run arrange
 * again for their own proposal. Spacers take part in the arithmetic but emit no element. The
 * VStack, HStack and Spacer builders at the end create these nodes.
 */
#include "platform/ui/layout/stack.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/zstack.hpp"
#include "platform/ui/stacks.hpp"

namespace ui::layout {

namespace {

/// Where a spacer's length along the stack is settled.
class SpacerNode final : public Node {
 public:
  explicit SpacerNode(double minLength) : minLength_(minLength) {}

  // Outside a stack a spacer takes everything offered.
  Size sizeThatFits(const ProposedSize& p, const Context&) const override {
    // An unspecified axis falls back to the minimum length.
    return {p.width.value_or(minLength_), p.height.value_or(minLength_)};
  }
  void place(const Rect&, const ProposedSize&, const Context&, ElementSink&) const override {}
  // A value here marks the child as a spacer, so StackNode sizes it itself instead of asking it
  // for a size.
  std::optional<double> spacerMinLength() const override { return minLength_; }

 private:
  double minLength_;
};

}  // namespace

// Recursion flattens nested groups to one level, and empty views are dropped before any spacing is
// counted, so they add no gap.
std::vector<View> flattenChildren(std::vector<View> children) {
  std::vector<View> out;
  out.reserve(children.size());
  for (auto& child : children) {
    if (child.isEmpty()) continue;
    if (const auto* inner = child.node()->groupChildren()) {
      for (auto& grandchild : flattenChildren(*inner)) out.push_back(std::move(grandchild));
    } else {
      out.push_back(std::move(child));
    }
  }
  return out;
}

StackNode::StackNode(Axis axis, HorizontalAlignment h, VerticalAlignment v, double spacing,
                     std::vector<View> children)
    : axis_(axis),
      hAlign_(h),
      vAlign_(v),
      spacing_(spacing),
      children_(flattenChildren(std::move(children))) {}

/// Each child's offset across the stack and the stack's thickness.
struct StackNode::Across {
  std::vector<double> offsets;
  double thickness = 0;
};

StackArrangement StackNode::arrange(const ProposedSize& p, const Context& ctx) const {
  const std::size_t n = children_.size();
  StackArrangement out;
  out.frames.resize(n);
  out.proposals.resize(n);
  // Returning here also keeps the n - 1 in measureAlong from wrapping for an empty stack.
  if (n == 0) return out;

  const std::vector<Size> sizes = measureAlong(p, ctx, out.proposals);
  const Across placement = alignAcross(sizes, ctx, out);
  lineUp(sizes, placement, out);
  // alignAcross already sets the baseline when aligning by first text baseline; otherwise the
  // first child that has one supplies it.
  if (!out.firstBaseline) out.firstBaseline = firstChildBaseline(ctx, out);
  return out;
}

std::vector<Size> StackNode::measureAlong(const ProposedSize& p, const Context& ctx,
                                          std::vector<ProposedSize>& proposals) const {
  const std::size_t n = children_.size();
  const Axis cross = otherAxis(axis_);
  const std::optional<double> mainProposal = p.along(axis_);
  const std::optional<double> crossProposal = p.along(cross);
  const double totalSpacing = spacing_ * static_cast<double>(n - 1);

  std::vector<Size> sizes(n);
  std::vector<double> spacerLength(n, 0);
  std::vector<std::size_t> spacers;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < n; ++i) {
    (children_[i].node()->spacerMinLength() ? spacers : others).push_back(i);
  }

  auto measure = [&](std::size_t i, std::optional<double> along) {
    proposals[i] = ProposedSize::make(axis_, along, crossProposal);
    sizes[i] = ctx.size(children_[i], proposals[i]);
  };

  if (!mainProposal) {
    // Ideal size: every child at its ideal length, spacers at their minimum.
    for (std::size_t i : others) measure(i, std::nullopt);
    for (std::size_t i : spacers) spacerLength[i] = *children_[i].node()->spacerMinLength();
  } else {
    // Spacing comes off first and what is left never goes below 0, e.g. 150 with one gap of 8
    // leaves 142.
    const double available = std::max(0.0, *mainProposal - totalSpacing);
    double reserved = 0;
    for (std::size_t i : spacers) reserved += *children_[i].node()->spacerMinLength();

    sortLeastFlexibleFirst(others, crossProposal, ctx);

    // Trace for 200 points, spacing 0, a 20-point block, a spacer of minimum m and a 30-point
    // block: remaining starts at 200 - m; the first block is offered half and takes 20, the second
    // is offered 180 - m and takes 30, then adding m back gives the spacer max(m, 150) = 150.
    double remaining = available - reserved;
    std::size_t left = others.size();
    for (std::size_t i : others) {
      // Each child is offered an equal share of what no sized child has claimed yet, so a child
      // that takes less than its share leaves more for the more flexible ones after it; an
      // infinite proposal is passed on unchanged.
      const double share =
          std::isinf(remaining) ? remaining : std::max(0.0, remaining) / static_cast<double>(left);
      measure(i, share);
      // The child's actual length is subtracted, not its share; a child longer than its share can
      // push remaining below zero, which the max above turns into an offer of 0 for the rest.
      if (!std::isinf(remaining)) remaining -= along(sizes[i], axis_);
      --left;
    }
    // Spacers share what the others left, each at least its minimum.
    if (!std::isinf(remaining)) remaining += reserved;
    left = spacers.size();
    for (std::size_t i : spacers) {
      const double minLength = *children_[i].node()->spacerMinLength();
      const double share =
          std::isinf(remaining) ? remaining : std::max(0.0, remaining) / static_cast<double>(left);
      spacerLength[i] = std::max(minLength, share);
      if (!std::isinf(remaining)) remaining -= spacerLength[i];
      --left;
    }
  }
  for (std::size_t i : spacers) {
    // Spacers are zero thick across the axis, so they never widen a column or heighten a row.
    sizes[i] = axis_ == Axis::horizontal ? Size{spacerLength[i], 0} : Size{0, spacerLength[i]};
  }
  return sizes;
}

void StackNode::sortLeastFlexibleFirst(std::vector<std::size_t>& children,
                                       std::optional<double> crossProposal, const Context& ctx) const {
  // Indexed by child position; only the entries named in `children` are filled and compared.
  std::vector<double> flexibility(children_.size(), 0);
  for (std::size_t i : children) {
    // Each child is measured at 0 and at infinity along the axis, with the stack's cross proposal;
    // a child whose length does not change scores 0 and is sized first.
    const auto least = ctx.size(children_[i], ProposedSize::make(axis_, 0.0, crossProposal));
    const auto most =
        ctx.size(children_[i], ProposedSize::make(axis_, infinity, crossProposal));
    flexibility[i] = along(most, axis_) - along(least, axis_);
  }
  // The stable sort keeps the written order among equally flexible children.
  std::stable_sort(children.begin(), children.end(),
                   [&](std::size_t a, std::size_t b) { return flexibility[a] < flexibility[b]; });
}

StackNode::Across StackNode::alignAcross(const std::vector<Size>& sizes, const Context& ctx,
                                         StackArrangement& out) const {
  const std::size_t n = children_.size();
  // Across: alignment (or baselines) decide each child's offset.
  std::vector<double> crossOffset(n, 0);
  double thickness = 0;
  if (axis_ == Axis::horizontal && vAlign_ == VerticalAlignment::firstTextBaseline) {
    std::vector<double> base(n, 0);
    double maxBase = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const bool spacer = children_[i].node()->spacerMinLength().has_value();
      // Spacers count as baseline 0, and a child without a baseline uses its height, so its bottom
      // sits on the shared baseline.
      base[i] = spacer ? 0 : ctx.baseline(children_[i], out.proposals[i]).value_or(sizes[i].height);
      maxBase = std::max(maxBase, base[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      // Each child moves down by how far its baseline sits above the deepest one: baselines 30 and
      // 10 give offsets 0 and 20.
      crossOffset[i] = maxBase - base[i];
      // The thickness includes that drop, so a row can end up taller than its tallest child.
      thickness = std::max(thickness, crossOffset[i] + sizes[i].height);
    }
    out.firstBaseline = maxBase;
  } else {
    // The thickness is found first because every offset below depends on it.
    for (std::size_t i = 0; i < n; ++i) thickness = std::max(thickness, across(sizes[i], axis_));
    for (std::size_t i = 0; i < n; ++i) {
      const double childThickness = across(sizes[i], axis_);
      if (axis_ == Axis::vertical) {
        crossOffset[i] = alignedOffset(hAlign_, thickness, childThickness);
      } else {
        switch (vAlign_) {
          case VerticalAlignment::top: crossOffset[i] = 0; break;
          case VerticalAlignment::bottom: crossOffset[i] = thickness - childThickness; break;
          // Every other alignment centres: heights 40 and 10 give a thickness of 40 and an offset
          // of 15 for the short child.
          default: crossOffset[i] = (thickness - childThickness) / 2; break;
        }
      }
    }
  }
  return {std::move(crossOffset), thickness};
}

void StackNode::lineUp(const std::vector<Size>& sizes, const Across& placement, StackArrangement& out) const {
  double cursor = 0;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Spacing goes only between neighbours, spacers included, so n children get n - 1 gaps.
    if (i > 0) cursor += spacing_;
    out.frames[i] = axis_ == Axis::horizontal ? Rect{{cursor, placement.offsets[i]}, sizes[i]}
                                              : Rect{{placement.offsets[i], cursor}, sizes[i]};
    cursor += along(sizes[i], axis_);
  }
  // The final cursor is the stack's length along the axis, which exceeds the proposal when
  // children take more than they were offered.
  out.size = axis_ == Axis::horizontal ? Size{cursor, placement.thickness} : Size{placement.thickness, cursor};
}

std::optional<double> StackNode::firstChildBaseline(const Context& ctx, const StackArrangement& out) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].node()->spacerMinLength()) continue;
    // The child's own baseline is shifted by its frame's top, which is its cross offset in a row
    // and the running cursor in a column.
    if (auto b = ctx.baseline(children_[i], out.proposals[i])) return out.frames[i].minY() + *b;
  }
  return std::nullopt;
}

Size StackNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  return arrange(p, ctx).size;
}

std::optional<double> StackNode::firstBaseline(const ProposedSize& p, const Context& ctx) const {
  return arrange(p, ctx).firstBaseline;
}

void StackNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                      ElementSink& sink) const {
  // The arrangement is computed again here, and each child is placed with the proposal it was
  // measured with, so it is laid out at the size its frame was made for.
  const StackArrangement a = arrange(p, ctx);
  Element e = makeElement(ElementKind::stack, bounds, ctx.env());
  e.axis = axis_;
  sink.open(std::move(e));
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].node()->spacerMinLength()) continue;
    // Frames are relative to the stack's top-left, so the origin of the bounds is added here.
    ctx.place(children_[i], a.frames[i].offsetBy(bounds.minX(), bounds.minY()), a.proposals[i],
              sink);
  }
  sink.close();
}

}  // namespace ui::layout

namespace ui {

View VStack(const VStackOptions& options, std::vector<View> children) {
  // A column passes centre as its vertical alignment, which only rows read.
  return View(std::make_shared<layout::StackNode>(
      Axis::vertical, options.alignment, VerticalAlignment::center,
      options.spacing.value_or(kDefaultSpacing), std::move(children)));
}
View VStack(std::vector<View> children) { return VStack(VStackOptions{}, std::move(children)); }

View HStack(const HStackOptions& options, std::vector<View> children) {
  // A row passes centre as its horizontal alignment, which only columns read.
  return View(std::make_shared<layout::StackNode>(
      Axis::horizontal, HorizontalAlignment::center, options.alignment,
      options.spacing.value_or(kDefaultSpacing), std::move(children)));
}
View HStack(std::vector<View> children) { return HStack(HStackOptions{}, std::move(children)); }

View Spacer(std::optional<double> minLength) {
  return View(std::make_shared<layout::SpacerNode>(minLength.value_or(kDefaultSpacerMinLength)));
}

}  // namespace ui
