// A view value: an immutable description of something to lay out and draw, with the
// modifiers that wrap it. Views are cheap to copy (they share their node) and are built
// afresh for every render.
//
//   ui::View pill = ui::Text("3 neu")
//                       .font(ui::Font::system(9.5, ui::Font::Weight::semibold))
//                       .foregroundStyle(muted)
//                       .padding({2, 6, 2, 6})
//                       .background(ui::Capsule(ui::CornerStyle::continuous).fill(muted.opacity(0.12)));
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/color.hpp"
#include "platform/ui/element.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/shape_geometry.hpp"

namespace ui {

namespace layout {
class Node;
}

/// A fixed and/or flexible frame. Fixed: `width`, `height`. Flexible: the min, ideal
/// and max values. Unset values leave that side to the child.
struct FrameOptions {
  std::optional<double> width = std::nullopt;
  std::optional<double> height = std::nullopt;
  std::optional<double> minWidth = std::nullopt;
  std::optional<double> idealWidth = std::nullopt;
  std::optional<double> maxWidth = std::nullopt;
  std::optional<double> minHeight = std::nullopt;
  std::optional<double> idealHeight = std::nullopt;
  std::optional<double> maxHeight = std::nullopt;
  Alignment alignment = Alignment::center;
};

/// Default padding when none is given.
inline constexpr double kDefaultPadding = 16;

class View {
 public:
  /// The empty view: no size, draws nothing, and stacks leave it out.
  View();
  explicit View(std::shared_ptr<const layout::Node> node);

  const std::shared_ptr<const layout::Node>& node() const { return node_; }
  bool isEmpty() const;

  // Layout.
  View frame(const FrameOptions& options) const;
  View frame(double width, double height, Alignment alignment = Alignment::center) const;
  View padding(double length = kDefaultPadding) const;
  View padding(Edges edges, double length = kDefaultPadding) const;
  View padding(const EdgeInsets& insets) const;
  /// Proposes unspecified sizes in both axes: the view takes its ideal size.
  View fixedSize() const { return fixedSize(true, true); }
  View fixedSize(bool horizontal, bool vertical) const;
  /// `content` is proposed exactly this view's size and drawn behind it.
  View background(const View& content, Alignment alignment = Alignment::center) const;
  View background(const Paint& paint) const;
  /// `content` is proposed exactly this view's size and drawn over it.
  View overlay(const View& content, Alignment alignment = Alignment::center) const;

  // Drawing.
  View clipShape(const ShapeGeometry& shape, bool antialiased = true) const;
  View clipped(bool antialiased = true) const;
  View opacity(double value) const;
  /// Draws the view moved by (x, y); its layout, and so its neighbours, stay unchanged.
  View offset(double x, double y = 0) const;
  /// Rotates the drawing about the view's centre; layout is unchanged.
  View rotationEffect(double degrees) const;

  // Inherited by texts, symbols and shapes inside.
  View foregroundStyle(const Paint& paint) const;
  View font(const Font& font) const;
  View lineLimit(std::optional<int> lines) const;
  View multilineTextAlignment(TextAlignment alignment) const;
  View minimumScaleFactor(double factor) const;
  /// Texts inside are never cut before their first word: offered less, they take the
  /// first word's width and their row grows past its offer (which a horizontal
  /// `ViewThatFits` notices, to drop something else first).
  View keepsFirstWord(bool keeps = true) const;
  View tracking(double points) const;
  View transformEnvironment(EnvironmentChange change) const;
  template <class Key>
  View environment(typename Key::Value value) const {
    return transformEnvironment(
        [value = std::move(value)](EnvironmentValues& env) { env.set<Key>(value); });
  }

  // Widget host.
  /// The URL a tap anywhere outside links and buttons opens; the outermost one wins.
  View widgetURL(std::string url) const;
  /// Marks the parts the host tints with its accent colour in the accented mode.
  View widgetAccentable(bool accentable = true) const;
  /// Marks content the host shows as pending while an intent from it runs.
  View invalidatableContent(bool invalidatable = true) const;
  /// A changed number rolls to its new value (recorded for the host; no animation).
  View contentTransitionNumericText() const;
  /// The widget's background, drawn across the whole widget under everything.
  View containerBackground(const View& background) const;
  View containerBackground(const Paint& paint) const;

 private:
  std::shared_ptr<const layout::Node> node_;
};

}  // namespace ui
