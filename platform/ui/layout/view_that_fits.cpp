/*
 * Picks one candidate per call and hands sizing, baseline and placement to it, so the three agree
 * as long as they get the same proposal and context. Each method runs the choice again and
 * measures the candidates each time.
 */
#include "platform/ui/layout/view_that_fits.hpp"

#include <cmath>

#include "platform/ui/layout/context.hpp"

namespace ui::layout {

const View* ViewThatFitsNode::chosen(const ProposedSize& p, const Context& ctx) const {
  if (candidates_.empty()) return nullptr;
  // Half a point of slack for rounding in the text measurements.
  constexpr double kSlack = 0.5;
  // Vertically each candidate is measured at the offered width with no height, which gives its
  // ideal height. With heights 116, 66 and 41 against an offer of 110, the second wins, since 116
  // exceeds 110.5.
  if (axis_ == Axis::vertical) {
    if (!p.height) return &candidates_.front();
    for (const View& candidate : candidates_) {
      if (ctx.size(candidate, {p.width, std::nullopt}).height <= *p.height + kSlack) return &candidate;
    }
  } else {
    // An absent or infinite width would let every candidate fit, so the first is taken without
    // measuring.
    if (!p.width || std::isinf(*p.width)) return &candidates_.front();
    for (const View& candidate : candidates_) {
      if (ctx.size(candidate, p).width <= *p.width + kSlack) return &candidate;
    }
  }
  // When nothing fits, the sparest candidate is still shown.
  return &candidates_.back();
}

Size ViewThatFitsNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  const View* view = chosen(p, ctx);
  return view ? ctx.size(*view, p) : Size{};
}

std::optional<double> ViewThatFitsNode::firstBaseline(const ProposedSize& p, const Context& ctx) const {
  const View* view = chosen(p, ctx);
  return view ? ctx.baseline(*view, p) : std::nullopt;
}

void ViewThatFitsNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                             ElementSink& sink) const {
  if (const View* view = chosen(p, ctx)) ctx.place(*view, bounds, p, sink);
}

}  // namespace ui::layout
