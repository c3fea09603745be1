// Frames, padding and fixed size: views that change what their child is proposed and
// how large they report themselves, and place the child inside.
//
// A fixed frame proposes its fixed lengths, reports them and places the child by its
// alignment; an unset length passes the proposal through and takes the child's.
// A flexible frame proposes the proposal clamped into [min, max] (its ideal length when
// the proposal is unspecified) and reports: with both min and max, the proposal clamped;
// otherwise the child's length, pulled towards the proposal down to min or up to max;
// an unbounded max reports the whole proposal, even when the child is larger. So
// `maxWidth: infinity` fills the offered width and pins its content by alignment. Padding proposes the proposal minus
// the insets and reports the child plus the insets. Fixed size proposes unspecified in
// its axes, so the child takes its ideal size there.
#pragma once

#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

class FixedFrameNode final : public Node {
 public:
  FixedFrameNode(View child, std::optional<double> width, std::optional<double> height,
                 Alignment alignment)
      : child_(std::move(child)), width_(width), height_(height), alignment_(alignment) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  ProposedSize childProposal(const ProposedSize& p) const;
  View child_;
  std::optional<double> width_, height_;
  Alignment alignment_;
};

struct FlexibleLimits {
  std::optional<double> min, ideal, max;
};

class FlexibleFrameNode final : public Node {
 public:
  FlexibleFrameNode(View child, FlexibleLimits width, FlexibleLimits height, Alignment alignment)
      : child_(std::move(child)), width_(width), height_(height), alignment_(alignment) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  ProposedSize childProposal(const ProposedSize& p) const;
  View child_;
  FlexibleLimits width_, height_;
  Alignment alignment_;
};

class PaddingNode final : public Node {
 public:
  PaddingNode(View child, EdgeInsets insets) : child_(std::move(child)), insets_(insets) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  View child_;
  EdgeInsets insets_;
};

class FixedSizeNode final : public Node {
 public:
  FixedSizeNode(View child, bool horizontal, bool vertical)
      : child_(std::move(child)), horizontal_(horizontal), vertical_(vertical) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  ProposedSize childProposal(const ProposedSize& p) const {
    return {horizontal_ ? std::nullopt : p.width, vertical_ ? std::nullopt : p.height};
  }
  View child_;
  bool horizontal_, vertical_;
};

/// One axis of a flexible frame: the length it reports for `proposed` and a child of
/// length `child`.
double flexibleLength(const FlexibleLimits& limits, std::optional<double> proposed, double child);

}  // namespace ui::layout
