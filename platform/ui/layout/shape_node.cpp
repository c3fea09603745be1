/*
 * Builds a leaf layout node for a shape: `shapeNode` packs the geometry, fill, stroke, stroke
 * options and clamped trim range into a ShapePaint and wraps it in a ShapeNode, which reports a
 * size from the proposal and, when placed, adds exactly one shape element.
 */
#include "platform/ui/layout/shape_node.hpp"

#include <algorithm>

#include "platform/ui/layout/context.hpp"

namespace ui::layout {

namespace {

class ShapeNode final : public Node {
 public:
  ShapeNode(ShapePaint paint, bool useForeground)
      : paint_(std::move(paint)), useForeground_(useForeground) {}

  Size sizeThatFits(const ProposedSize& p, const Context&) const override {
    // Each axis takes the proposed length as it is, so a proposal of 0 gives 0; only an
    // unspecified axis falls back to the default size.
    return {p.width.value_or(kDefaultShapeSize), p.height.value_or(kDefaultShapeSize)};
  }

  void place(const Rect& bounds, const ProposedSize&, const Context& ctx,
             ElementSink& sink) const override {
    Element e = makeElement(ElementKind::shape, bounds, ctx.env());
    // The copy is made per placement, so swapping in the foreground fill never changes the paint
    // kept for later layouts.
    ShapePaint paint = paint_;
    if (useForeground_) paint.fill = ctx.env().effectiveForeground();
    // The element's colour is the fill when one is set, otherwise the stroke.
    e.color = paint.fill ? paint.fill : paint.stroke;
    e.shape = std::move(paint);
    sink.add(std::move(e));
  }

 private:
  ShapePaint paint_;
  bool useForeground_;
};

}  // namespace

std::shared_ptr<const Node> shapeNode(const ShapeGeometry& g, double from, double to, std::optional<Paint> fill,
                                      std::optional<Paint> stroke, StrokeStyle style, bool inside,
                                      bool useForeground) {
  ShapePaint paint;
  paint.geometry = g;
  paint.fill = std::move(fill);
  paint.stroke = std::move(stroke);
  paint.strokeStyle = style;
  paint.strokeInside = inside;
  // The trim ends are clamped separately, e.g. from -0.2 and to 1.5 become 0 and 1.
  paint.trimFrom = std::clamp(from, 0.0, 1.0);
  paint.trimTo = std::clamp(to, 0.0, 1.0);
  return std::make_shared<ShapeNode>(std::move(paint), useForeground);
}

}  // namespace ui::layout
