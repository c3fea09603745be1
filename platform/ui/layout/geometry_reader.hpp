// The geometry reader takes the whole proposal (the default shape size where it is
// unspecified) and hands that size to the function that builds its content; the
// content is proposed that size and placed at the top-leading corner.
#pragma once

#include <functional>

#include "platform/ui/controls.hpp"
#include "platform/ui/layout/node.hpp"

namespace ui::layout {

class GeometryReaderNode final : public Node {
 public:
  explicit GeometryReaderNode(std::function<View(const GeometryProxy&)> content)
      : content_(std::move(content)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  std::function<View(const GeometryProxy&)> content_;
};

}  // namespace ui::layout
