// The first of several candidate views that fits what is offered along one axis (the
// last one when none does). Candidates go from the fullest to the sparest, so content
// gives up rows (vertical) or secondary items of a row (horizontal) instead of running
// past the edge.
//
// Vertically a candidate fits when its ideal height for the offered width fits the
// offered height; horizontally when the width it takes for the offer fits the offered
// width (texts that refuse to become narrower than their first word make a row wider
// than offered, see `View::keepsFirstWord`).
#pragma once

#include <vector>

#include "platform/ui/geometry.hpp"
#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

class ViewThatFitsNode final : public Node {
 public:
  ViewThatFitsNode(Axis axis, std::vector<View> candidates) : axis_(axis), candidates_(std::move(candidates)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx, ElementSink& sink) const override;

 private:
  const View* chosen(const ProposedSize& p, const Context& ctx) const;

  Axis axis_;
  std::vector<View> candidates_;
};

}  // namespace ui::layout
