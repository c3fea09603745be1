// Horizontal and vertical stacks.
//
// A stack takes the spacings off the length it is proposed along its axis, reserves
// each spacer's minimum, and offers what is left to the least flexible child first
// (flexibility = how much the child's length differs between a proposal of 0 and of
// infinity), each child getting an equal share of what remains among the children not
// yet sized. Spacers are sized last and share what the others left. Across its axis the
// stack proposes its own proposal to every child, is as thick as its thickest child and
// places each child by its alignment.
#pragma once

#include <vector>

#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

/// Child frames of a stack for one proposal, relative to the stack's top-left.
struct StackArrangement {
  Size size;
  std::vector<Rect> frames;
  std::vector<ProposedSize> proposals;
  std::optional<double> firstBaseline;
};

class StackNode final : public Node {
 public:
  StackNode(Axis axis, HorizontalAlignment h, VerticalAlignment v, double spacing,
            std::vector<View> children);

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

  StackArrangement arrange(const ProposedSize& p, const Context& ctx) const;

 private:
  struct Across;

  /// Along the axis: each child's proposal (into `proposals`) and size, spacers last.
  std::vector<Size> measureAlong(const ProposedSize& p, const Context& ctx,
                                 std::vector<ProposedSize>& proposals) const;
  /// Orders the indices of `children` by how much their length can vary, least first.
  void sortLeastFlexibleFirst(std::vector<std::size_t>& children, std::optional<double> crossProposal,
                              const Context& ctx) const;
  /// Across the axis: each child's offset by alignment, or by first baselines, which then
  /// set `out.firstBaseline`.
  Across alignAcross(const std::vector<Size>& sizes, const Context& ctx, StackArrangement& out) const;
  /// The children one after another along the axis: `out.frames` and `out.size`.
  void lineUp(const std::vector<Size>& sizes, const Across& placement, StackArrangement& out) const;
  /// The first baseline of the first child that has one, in the stack.
  std::optional<double> firstChildBaseline(const Context& ctx, const StackArrangement& out) const;

  Axis axis_;
  HorizontalAlignment hAlign_;
  VerticalAlignment vAlign_;
  double spacing_;
  std::vector<View> children_;
};

/// Children with groups expanded and empty views dropped.
std::vector<View> flattenChildren(std::vector<View> children);

}  // namespace ui::layout
