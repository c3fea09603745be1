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
  std::vector<double> lengths(const ProposedSize& p, const Context& ctx) const;

  Axis axis_;
  HorizontalAlignment hAlign_;
  VerticalAlignment vAlign_;
  double spacing_;
  std::vector<View> children_;
};

/// Children with groups expanded and empty views dropped.
std::vector<View> flattenChildren(std::vector<View> children);

}  // namespace ui::layout
