// A shaped text ready to draw: the Pango layout with the lines to draw over it.
//
//   const ui::layout::TextBlock& block = *fit.block;
//   pango_cairo_show_layout(cr, block.layout.get());
//   for (const auto& line : block.decorations) strokeLine(cr, line);
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/layout/soft_hyphens.hpp"

namespace ui::layout {

/// A decoration line in the text's own coordinates.
struct DecorationLine {
  double x0, x1, y, thickness;
  RGBA color;
};

/// A shaped text ready to draw at the top-left of its frame.
struct TextBlock {
  /// None for a symbol whose glyph is missing.
  PangoLayoutPtr layout;
  /// What the layout's text has beyond the text displayed.
  SoftHyphens softHyphens;
  std::vector<DecorationLine> decorations;
  /// Set when every run has the same colour.
  std::optional<RGBA> uniformColor;
  /// Set for a symbol whose glyph is missing: draw an empty box of the frame's size.
  bool missingGlyph = false;
  /// Offset of the layout inside the frame (symbols centre their glyph).
  double dx = 0, dy = 0;
  /// Extra outline width that makes the single-weight symbol font look heavier.
  double emboldenWidth = 0;
};

}  // namespace ui::layout
