#include "platform/ui/shape.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/layout/context.hpp"

namespace ui {

namespace {

class ShapeNode final : public layout::Node {
 public:
  ShapeNode(ShapePaint paint, bool useForeground)
      : paint_(std::move(paint)), useForeground_(useForeground) {}

  Size sizeThatFits(const layout::ProposedSize& p, const layout::Context&) const override {
    return {p.width.value_or(kDefaultShapeSize), p.height.value_or(kDefaultShapeSize)};
  }

  void place(const Rect& bounds, const layout::ProposedSize&, const layout::Context& ctx,
             layout::ElementSink& sink) const override {
    Element e = layout::makeElement(ElementKind::shape, bounds, ctx.env());
    ShapePaint paint = paint_;
    if (useForeground_) paint.fill = ctx.env().effectiveForeground();
    e.color = paint.fill ? paint.fill : paint.stroke;
    e.shape = std::move(paint);
    sink.add(std::move(e));
  }

 private:
  ShapePaint paint_;
  bool useForeground_;
};

std::shared_ptr<const layout::Node> shapeNode(const ShapeGeometry& g, double from, double to,
                                              std::optional<Paint> fill,
                                              std::optional<Paint> stroke, StrokeStyle style,
                                              bool inside, bool useForeground) {
  ShapePaint paint;
  paint.geometry = g;
  paint.fill = std::move(fill);
  paint.stroke = std::move(stroke);
  paint.strokeStyle = style;
  paint.strokeInside = inside;
  paint.trimFrom = std::clamp(from, 0.0, 1.0);
  paint.trimTo = std::clamp(to, 0.0, 1.0);
  return std::make_shared<ShapeNode>(std::move(paint), useForeground);
}

}  // namespace

Shape::Shape(ShapeGeometry geometry, double trimFrom, double trimTo)
    : View(shapeNode(geometry, trimFrom, trimTo, std::nullopt, std::nullopt, {}, false, true)),
      geometry_(geometry),
      trimFrom_(trimFrom),
      trimTo_(trimTo) {}

View Shape::painted(std::optional<Paint> fill, std::optional<Paint> stroke, StrokeStyle style,
                    bool inside) const {
  return View(shapeNode(geometry_, trimFrom_, trimTo_, std::move(fill), std::move(stroke), style,
                        inside, false));
}

View Shape::fill(const Paint& paint) const { return painted(paint, std::nullopt, {}, false); }

View Shape::stroke(const Paint& paint, const StrokeStyle& style) const {
  return painted(std::nullopt, paint, style, false);
}

View Shape::strokeBorder(const Paint& paint, double lineWidth) const {
  return painted(std::nullopt, paint, StrokeStyle{lineWidth, LineCap::butt}, true);
}

Shape Shape::trim(double from, double to) const { return Shape(geometry_, from, to); }

Shape Rectangle() { return Shape(ShapeGeometry{ShapeKind::rectangle}); }
Shape RoundedRectangle(double cornerRadius, CornerStyle style) {
  return Shape(ShapeGeometry{ShapeKind::roundedRectangle, cornerRadius, style});
}
Shape Capsule(CornerStyle style) { return Shape(ShapeGeometry{ShapeKind::capsule, 0, style}); }
Shape Circle() { return Shape(ShapeGeometry{ShapeKind::circle}); }

}  // namespace ui
