/*
 * Implements View, a value that shares an immutable layout node. Each modifier returns a new View
 * that wraps the current one in another node. Layout modifiers add frame, padding, offset,
 * decoration and similar nodes. Inherited styles go through an environment node that applies a
 * change to the environment values. Drawing flags such as clip, rotation and invalidatable go
 * through a wrapping node that edits the element it emits. One shared empty node stands for the
 * empty view, and isEmpty compares against it by pointer.
 */
#include "platform/ui/view.hpp"

#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/frame.hpp"
#include "platform/ui/layout/modifiers.hpp"
#include "platform/ui/layout/shape_node.hpp"

namespace ui {

namespace {

// Sizes to zero and places nothing, so it adds no element to the sink.
class EmptyNode final : public layout::Node {
 public:
  Size sizeThatFits(const layout::ProposedSize&, const layout::Context&) const override {
    return {};
  }
  void place(const Rect&, const layout::ProposedSize&, const layout::Context&,
             layout::ElementSink&) const override {}
};

const std::shared_ptr<const layout::Node>& emptyNode() {
  // A function-local static, so every empty View shares this one node and isEmpty can test by
  // pointer identity.
  static const std::shared_ptr<const layout::Node> node = std::make_shared<EmptyNode>();
  return node;
}

View wrapEnvironment(const View& v, EnvironmentChange change) {
  return View(std::make_shared<layout::EnvironmentNode>(v, std::move(change)));
}

// Hands the decorate callback and element kind to a wrapping node. clipShape, rotationEffect and
// invalidatableContent all pass group as the kind.
View wrap(const View& v, ElementKind kind, std::function<void(Element&)> decorate) {
  return View(std::make_shared<layout::WrappingNode>(v, kind, std::move(decorate)));
}

/// A rectangle filled with `paint`, drawn as `Rectangle().fill(paint)` draws it.
View filledRectangle(const Paint& paint) {
  // Uses the same shape node as a filled Rectangle: trim 0 to 1, no stroke, not inside, and the
  // last flag false as in Shape::painted.
  return View(layout::shapeNode(ShapeGeometry{ShapeKind::rectangle}, 0, 1, paint, std::nullopt, {}, false, false));
}

}  // namespace

View::View() : node_(emptyNode()) {}
// A null node falls back to the shared empty node, so node_ is never null and such a View counts
// as empty.
View::View(std::shared_ptr<const layout::Node> node) : node_(node ? std::move(node) : emptyNode()) {}

bool View::isEmpty() const { return node_ == emptyNode(); }

// Nests up to two nodes, with a fixed frame for width or height inside and a flexible frame around
// it. For example, frame({.width = 50, .maxHeight = 20}) gives
// FlexibleFrameNode(FixedFrameNode(child)).
View View::frame(const FrameOptions& o) const {
  View v = *this;
  if (o.width || o.height) {
    v = View(std::make_shared<layout::FixedFrameNode>(v, o.width, o.height, o.alignment));
  }
  const bool flexible = o.minWidth || o.idealWidth || o.maxWidth || o.minHeight ||
                        o.idealHeight || o.maxHeight;
  if (flexible) {
    v = View(std::make_shared<layout::FlexibleFrameNode>(
        v, layout::FlexibleLimits{o.minWidth, o.idealWidth, o.maxWidth},
        layout::FlexibleLimits{o.minHeight, o.idealHeight, o.maxHeight}, o.alignment));
  }
  if (!o.width && !o.height && !flexible) {
    // A frame with nothing set still aligns its child in the proposal it passes on.
    v = View(std::make_shared<layout::FixedFrameNode>(v, std::nullopt, std::nullopt, o.alignment));
  }
  return v;
}

View View::frame(double width, double height, Alignment alignment) const {
  return frame(FrameOptions{.width = width, .height = height, .alignment = alignment});
}

View View::padding(double length) const { return padding(EdgeInsets::all(length)); }

// Only the listed edges get length; the other edges keep EdgeInsets' default.
View View::padding(Edges edges, double length) const {
  EdgeInsets e;
  if (contains(edges, Edges::top)) e.top = length;
  if (contains(edges, Edges::leading)) e.leading = length;
  if (contains(edges, Edges::bottom)) e.bottom = length;
  if (contains(edges, Edges::trailing)) e.trailing = length;
  return padding(e);
}

View View::padding(const EdgeInsets& insets) const {
  return View(std::make_shared<layout::PaddingNode>(*this, insets));
}

View View::fixedSize(bool horizontal, bool vertical) const {
  return View(std::make_shared<layout::FixedSizeNode>(*this, horizontal, vertical));
}

View View::background(const View& content, Alignment alignment) const {
  return View(std::make_shared<layout::DecorationNode>(*this, content, alignment, true));
}

// A paint background is the filled rectangle built above, centred behind the view.
View View::background(const Paint& paint) const { return background(filledRectangle(paint)); }

View View::overlay(const View& content, Alignment alignment) const {
  return View(std::make_shared<layout::DecorationNode>(*this, content, alignment, false));
}

// The geometry is copied into the lambda, and the emitted element records it as its clip together
// with the antialiasing choice.
View View::clipShape(const ShapeGeometry& shape, bool antialiased) const {
  return wrap(*this, ElementKind::group, [shape, antialiased](Element& e) {
    e.clip = shape;
    e.clipAntialiased = antialiased;
  });
}

View View::clipped(bool antialiased) const {
  return clipShape(ShapeGeometry{ShapeKind::rectangle}, antialiased);
}

// Multiplies into the inherited opacity, so nested opacities compound: 0.5 inside 0.5 gives 0.25.
View View::opacity(double value) const {
  return wrapEnvironment(*this, [value](EnvironmentValues& env) { env.opacity *= value; });
}

View View::offset(double x, double y) const {
  return View(std::make_shared<layout::OffsetNode>(*this, x, y));
}

View View::rotationEffect(double degrees) const {
  return wrap(*this, ElementKind::group, [degrees](Element& e) { e.rotationDegrees = degrees; });
}

View View::foregroundStyle(const Paint& paint) const {
  // Replaces the environment's foreground style outright rather than combining it.
  return wrapEnvironment(*this, [paint](EnvironmentValues& env) { env.foregroundStyle = paint; });
}

View View::font(const Font& f) const {
  return wrapEnvironment(*this, [f](EnvironmentValues& env) { env.font = f; });
}

View View::lineLimit(std::optional<int> lines) const {
  return wrapEnvironment(*this, [lines](EnvironmentValues& env) { env.lineLimit = lines; });
}

View View::multilineTextAlignment(TextAlignment alignment) const {
  return wrapEnvironment(
      *this, [alignment](EnvironmentValues& env) { env.multilineTextAlignment = alignment; });
}

View View::minimumScaleFactor(double factor) const {
  return wrapEnvironment(*this,
                         [factor](EnvironmentValues& env) { env.minimumScaleFactor = factor; });
}

View View::keepsFirstWord(bool keeps) const {
  return wrapEnvironment(*this, [keeps](EnvironmentValues& env) { env.keepsFirstWord = keeps; });
}

View View::tracking(double points) const {
  return wrapEnvironment(*this, [points](EnvironmentValues& env) { env.tracking = points; });
}

View View::transformEnvironment(EnvironmentChange change) const {
  return wrapEnvironment(*this, std::move(change));
}

View View::widgetURL(std::string url) const {
  return View(std::make_shared<layout::WidgetURLNode>(*this, std::move(url)));
}

View View::widgetAccentable(bool accentable) const {
  return wrapEnvironment(*this,
                         [accentable](EnvironmentValues& env) { env.accentable = accentable; });
}

View View::invalidatableContent(bool invalidatable) const {
  // False adds no node and returns this view unchanged.
  if (!invalidatable) return *this;
  return wrap(*this, ElementKind::group, [](Element& e) { e.invalidatable = true; });
}

View View::contentTransitionNumericText() const {
  return wrapEnvironment(*this,
                         [](EnvironmentValues& env) { env.numericTextTransition = true; });
}

View View::containerBackground(const View& background) const {
  return View(std::make_shared<layout::ContainerBackgroundNode>(*this, background));
}

View View::containerBackground(const Paint& paint) const {
  return containerBackground(filledRectangle(paint));
}

}  // namespace ui
