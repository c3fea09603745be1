// Layers: a z-stack proposes its own proposal to every layer, is as large as the union
// of the layers aligned by its alignment, and draws them back to front.
#pragma once

#include <vector>

#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

class ZStackNode final : public Node {
 public:
  /// `isGroup`: the layers count as separate children of a stack around them (and no
  /// element is emitted for the group itself).
  ZStackNode(Alignment alignment, std::vector<View> children, bool isGroup);

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;
  const std::vector<View>* groupChildren() const override {
    return isGroup_ ? &children_ : nullptr;
  }

 private:
  Alignment alignment_;
  std::vector<View> children_;
  bool isGroup_;
};

/// Offset of a child of `child` size in a `container` by `alignment` (baseline
/// alignment counts as top here).
Point alignedOrigin(const Alignment& alignment, Size container, Size child);

}  // namespace ui::layout
