// The laid-out view tree: what layout produces and what drawing, the layout dump and
// hit testing read.
//
// Every element has its frame in widget coordinates (points, origin top-left). Frames,
// padding and other pure layout modifiers leave no element of their own; stacks, texts,
// symbols, shapes, links, intent buttons and groups (clipping, invalidatable rows,
// the container background) do.
//
//   ui::LaidOutWidget w = ui::layoutWidget(view, options);
//   for (const ui::Element& e : w.root.children) use(e.kind, e.frame);
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/shape_geometry.hpp"

namespace ui {

namespace layout {
struct TextBlock;
}

/// The opaque description of an intent a button runs: the intent's type name and the
/// text of each parameter by name. The view layer only carries it; the host knows how to
/// run it.
struct IntentDescription {
  std::string type;
  std::map<std::string, std::string> parameters;
  friend bool operator==(const IntentDescription&, const IntentDescription&) = default;
};

enum class ElementKind { widget, stack, text, symbol, shape, link, button, group };
const char* elementKindName(ElementKind k);

/// How a shape element is painted.
struct ShapePaint {
  ShapeGeometry geometry;
  std::optional<Paint> fill;
  std::optional<Paint> stroke;
  StrokeStyle strokeStyle;
  /// Stroke drawn inside the outline (stroke border) instead of centred on it.
  bool strokeInside = false;
  double trimFrom = 0;
  double trimTo = 1;
};

struct Element {
  ElementKind kind = ElementKind::group;
  Rect frame;
  std::vector<Element> children;

  /// Product of the opacities of the views above and of the element itself.
  double opacity = 1;
  bool accentable = false;
  /// Rotation about the frame's centre, in degrees, clockwise.
  double rotationDegrees = 0;

  // stack
  std::optional<Axis> axis;  // none for a z-stack

  // text and symbol
  std::string text;          // as displayed; for a symbol its name
  std::optional<Font> font;  // effective font (after any shrinking)
  std::optional<Paint> color;
  std::shared_ptr<const layout::TextBlock> textBlock;
  bool numericTextTransition = false;
  std::optional<std::string> glyph;  // a symbol's ligature; none: unknown symbol
  /// Widget y of the first line's baseline.
  std::optional<double> baseline;
  /// Lines the text is drawn in.
  int lineCount = 0;

  // shape
  std::optional<ShapePaint> shape;

  // link, button, widget
  std::optional<std::string> link;
  std::optional<IntentDescription> intent;

  // group
  std::optional<ShapeGeometry> clip;
  bool clipAntialiased = true;
  bool invalidatable = false;
  std::optional<std::string> role;
};

/// A view laid out for one widget: the element tree (root of kind widget, its frame
/// the widget's bounds) and what the views asked of the host.
struct LaidOutWidget {
  Element root;
  /// Drawn under everything, across the whole widget (from `containerBackground`).
  std::optional<Element> containerBackground;
  std::optional<std::string> widgetURL;
};

}  // namespace ui
