/*
 * Builds the colour set the design draws with, chosen by rendering mode and colour scheme. It also
 * derives solid fills, inks readable on the paper, and priority colours. Palette::make sets the
 * colours and stores the fullColor and isDark flags that the other methods read.
 */
#include "design/palette.hpp"

namespace velloquin {

using ui::Color;

Palette Palette::make(ui::ColorScheme scheme, ui::WidgetRenderingMode mode) {
  Palette p;
  p.fullColor = mode == ui::WidgetRenderingMode::fullColor;
  p.isDark = scheme == ui::ColorScheme::dark;

  if (!p.fullColor) {
    // The host recolours tinted widgets itself; only adaptive colours and opacities
    // survive that, whatever the scheme.
    p.paper = Color::clear();
    p.card = Color::primary().opacity(0.06);
    p.well = Color::primary().opacity(0.05);
    p.text = Color::primary();
    p.muted = Color::secondary();
    p.faint = Color::secondary().opacity(0.7);
    p.line = Color::primary().opacity(0.14);
    p.accent = Color::primary();
    p.accent2 = Color::primary();
    p.accentSoft = Color::primary().opacity(0.1);
    p.olive = Color::primary();
    p.ok = Color::primary();
    p.danger = Color::primary();
    p.onFill = Color::primary();
  } else if (p.isDark) {
    p.paper = Color::rgb(0x111111);
    p.card = Color::rgb(0x1A1A1A);
    p.well = Color::rgb(0x171717);
    p.text = Color::rgb(0xECECEC);
    p.muted = Color::rgb(0x9B9B9B);
    p.faint = Color::rgb(0x868480);
    p.line = Color::white().opacity(0.08);
    p.accent = Color::rgb(0xE0915C);
    p.accent2 = Color::rgb(0xF08A4B);
    p.accentSoft = Color::rgb(0xE0915C, 0.16);
    p.olive = Color::rgb(0x9AAD74);
    p.ok = Color::rgb(0x9AAD74);
    p.danger = Color::rgb(0xEF6A5F);
    // White on the light dark-scheme accents stays under 3:1; the paper's black reads.
    p.onFill = Color::rgb(0x111111);
  } else {
    p.paper = Color::rgb(0xFCFAF6);
    p.card = Color::rgb(0xFFFDF9);
    p.well = Color::rgb(0xF5F0E8);
    p.text = Color::rgb(0x2B2520);
    p.muted = Color::rgb(0x71665B);
    p.faint = Color::rgb(0x93897D);
    p.line = Color::rgb(0x624224, 0.11);
    p.accent = Color::rgb(0x9C5A2E);
    p.accent2 = Color::rgb(0xE5793D);
    p.accentSoft = Color::rgb(0x9C5A2E, 0.11);
    p.olive = Color::rgb(0x6F7F4F);
    p.ok = Color::rgb(0x6F8F4F);
    p.danger = Color::rgb(0xC8473C);
    p.onFill = Color::white();
  }
  return p;
}

ui::Color Palette::solidFill(const ui::Color& fullColorFill) const {
  // Outside full colour every solid fill becomes a quarter-opacity primary, whatever was asked
  // for.
  return fullColor ? fullColorFill : Color::primary().opacity(0.25);
}

ui::Color Palette::legibleOnPaper(const ui::Color& ink) const {
  // Tinted palettes, and colours whose kind is not fixed, come back unchanged.
  if (!fullColor || ink.kind() != Color::Kind::fixed) return ink;
  const ui::ColorScheme scheme = isDark ? ui::ColorScheme::dark : ui::ColorScheme::light;
  const ui::RGBA ground = paper.resolve(scheme), from = ink.resolve(scheme), to = text.resolve(scheme);
  // Mixes the ink toward the text colour in 21 steps of 0.05. It returns the first mix with at
  // least 3:1 contrast against the paper, keeping the ink's opacity factor. Step 20 is the text
  // colour itself; if even that falls short, the loop ends and text is returned.
  for (int step = 0; step <= 20; ++step) {
    const double t = step / 20.0;
    const ui::RGBA mixed{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
    if (ui::contrastRatio(mixed, ground) >= 3) return Color::rgb(mixed.r, mixed.g, mixed.b, ink.opacityFactor());
  }
  return text;
}

std::optional<ui::Color> Palette::prio(std::optional<int> priority) const {
  if (!priority) return std::nullopt;
  // Tinted widgets draw any present priority in primary, even 0 or int max.
  if (!fullColor) return Color::primary();
  switch (*priority) {
    case 1: return Color::rgb(0xD9534F);
    case 2: return Color::rgb(0xE5973D);
    case 3: return Color::rgb(0x4A90C8);
    // Priorities other than 1 to 3 get no colour, including 0 and the int max that TaskRow maps
    // out-of-range values to.
    default: return std::nullopt;
  }
}

}  // namespace velloquin
