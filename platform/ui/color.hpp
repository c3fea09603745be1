// Colours and paints of the view layer.
//
// A `Color` is either a fixed sRGB colour or one of the platform's adaptive colours
// (primary, secondary, clear), each with an opacity. Adaptive colours become concrete
// only when drawing, from the colour scheme and the rendering mode. A `Paint` is what a
// shape is filled or stroked with: a colour or a linear gradient.
//
//   ui::Color ink = ui::Color::rgb(0x2B2520);
//   ui::Color soft = ui::Color::primary().opacity(0.06);
//   ui::Paint sheen = ui::LinearGradient{{ui::Color::white().opacity(0.5), ui::Color::clear()},
//                                        ui::UnitPoint::topLeading(), ui::UnitPoint::center()};
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/geometry.hpp"

namespace ui {

enum class ColorScheme { light, dark };

/// How the widget host draws the widget.
enum class WidgetRenderingMode {
  /// Every colour as the view specifies it.
  fullColor,
  /// Accentable parts in the host's accent colour, everything else white, over a dark
  /// translucent ground.
  accented,
  /// Everything white, as opaque as the colour is light, over a dark ground.
  vibrant,
};

/// A concrete sRGB colour with alpha, components in 0…1.
struct RGBA {
  double r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const RGBA&, const RGBA&) = default;
};

class Color {
 public:
  enum class Kind { fixed, primary, secondary, clear };

  /// Opaque black; the default colour of a default-constructed value.
  Color() = default;
  static Color rgb(double r, double g, double b, double opacity = 1) {
    return Color(Kind::fixed, {r, g, b, 1}, opacity);
  }
  /// From 0xRRGGBB; each component exactly byte/255.
  static Color rgb(std::uint32_t hex, double opacity = 1);
  static Color white() { return rgb(1, 1, 1); }
  static Color black() { return rgb(0, 0, 0); }
  /// Black in a light scheme, white in a dark one.
  static Color primary() { return Color(Kind::primary, {}, 1); }
  /// The primary colour at 0.55 opacity.
  static Color secondary() { return Color(Kind::secondary, {}, 1); }
  static Color clear() { return Color(Kind::clear, {}, 1); }

  /// The same colour with its opacity multiplied by `factor`.
  Color opacity(double factor) const {
    Color c = *this;
    c.opacity_ *= factor;
    return c;
  }

  Kind kind() const { return kind_; }
  double opacityFactor() const { return opacity_; }
  /// The concrete colour. Adaptive colours follow the scheme in full colour; in the
  /// tinted modes the ground is always dark, so primary is white there.
  RGBA resolve(ColorScheme scheme, WidgetRenderingMode mode = WidgetRenderingMode::fullColor) const;

  friend bool operator==(const Color&, const Color&) = default;

 private:
  Color(Kind kind, RGBA rgba, double opacity) : kind_(kind), rgba_(rgba), opacity_(opacity) {}

  Kind kind_ = Kind::fixed;
  RGBA rgba_{0, 0, 0, 1};
  double opacity_ = 1;
};

/// The colour actually drawn for `c` in `mode`: full colour draws it as resolved; accented
/// draws accentable parts in `accent` and the rest white, each at the colour's opacity;
/// vibrant draws white as opaque as the colour is light (CIE lightness).
RGBA drawnColor(const Color& c, ColorScheme scheme, WidgetRenderingMode mode, bool accentable,
                const RGBA& accent);

/// WCAG relative luminance of an sRGB colour (alpha ignored), 0 … 1.
double relativeLuminance(const RGBA& c);

/// WCAG contrast ratio of two opaque colours, 1 … 21.
double contrastRatio(const RGBA& a, const RGBA& b);

/// The default accent colour of the host, #2F7DF6.
RGBA defaultAccentColor();

/// "#RRGGBB" of a concrete colour (alpha left out).
std::string hexString(const RGBA& c);

/// A gradient along the line from `startPoint` to `endPoint` (unit points of the
/// filled rectangle), colours spread evenly.
struct LinearGradient {
  std::vector<Color> colors;
  UnitPoint startPoint = UnitPoint::top();
  UnitPoint endPoint = UnitPoint::bottom();
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

using Paint = std::variant<Color, LinearGradient>;

}  // namespace ui
