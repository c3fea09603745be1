// The first of several candidate views whose ideal height fits the height offered (the
// last one when none does). Candidates go from the fullest to the sparest, so content
// gives up rows instead of running past the edge.
#pragma once

#include <vector>

#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

class ViewThatFitsNode final : public Node {
 public:
  explicit ViewThatFitsNode(std::vector<View> candidates) : candidates_(std::move(candidates)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx, ElementSink& sink) const override;

 private:
  const View* chosen(const ProposedSize& p, const Context& ctx) const;

  std::vector<View> candidates_;
};

}  // namespace ui::layout
