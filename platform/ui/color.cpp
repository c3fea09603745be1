/*
 * Turns Color values into concrete RGBA for drawing, and adds WCAG luminance and contrast, CIE
 * lightness for the vibrant mode, and hex text.
 */
#include "platform/ui/color.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ui {

Color Color::rgb(std::uint32_t hex, double opacity) {
  // Each byte is divided by 255: 0x9C5A2E gives 156/255, 90/255 and 46/255.
  return rgb(((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0,
             opacity);
}

RGBA Color::resolve(ColorScheme scheme, WidgetRenderingMode mode) const {
  // Both tinted modes draw over a dark ground, so adaptive colours turn white there whatever the
  // scheme.
  const bool darkGround = scheme == ColorScheme::dark || mode != WidgetRenderingMode::fullColor;
  const double ink = darkGround ? 1.0 : 0.0;
  switch (kind_) {
    case Kind::fixed: return {rgba_.r, rgba_.g, rgba_.b, rgba_.a * opacity_};
    case Kind::primary: return {ink, ink, ink, opacity_};
    case Kind::secondary: return {ink, ink, ink, 0.55 * opacity_};
    // Clear stays fully transparent whatever opacity it carries.
    case Kind::clear: return {0, 0, 0, 0};
  }
  return {};
}

RGBA drawnColor(const Color& c, ColorScheme scheme, WidgetRenderingMode mode, bool accentable,
                const RGBA& accent) {
  const RGBA rgba = c.resolve(scheme, mode);
  switch (mode) {
    case WidgetRenderingMode::fullColor: return rgba;
    case WidgetRenderingMode::accented:
      return accentable ? RGBA{accent.r, accent.g, accent.b, rgba.a * accent.a}
                        : RGBA{1, 1, 1, rgba.a};
    case WidgetRenderingMode::vibrant: {
      const double y = relativeLuminance(rgba);
      // CIE L* from luminance: white (y = 1) gives 100 and keeps full alpha; y = 0.18 gives about
      // 49.5, so roughly half alpha; very dark values take the linear branch.
      const double lightness = y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
      return RGBA{1, 1, 1, rgba.a * std::clamp(lightness / 100.0, 0.0, 1.0)};
    }
  }
  return rgba;
}

double relativeLuminance(const RGBA& c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(const RGBA& a, const RGBA& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // Black against white: (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RGBA defaultAccentColor() { return {0x2F / 255.0, 0x7D / 255.0, 0xF6 / 255.0, 1}; }

std::string hexString(const RGBA& c) {
  auto byte = [](double v) {
    // Clamped, then rounded half away from zero: 0.5 gives 127.5, so 128, written "80".
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace ui
