// Symbols as glyphs of the symbol font, sized to sit in a line of text of a given font;
// fitted symbols are cached per thread and forgotten with the text cache.
//
//   SymbolFit fit = fitSymbol(ui::symbolLigature("sun.max"), font, color);
//   if (!fit.glyphFound) …  // an empty box of the same size
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/layout/text_block.hpp"

namespace ui::layout {

/// A symbol glyph: a box as high as a line of text in `font`, the icon centred in it.
struct SymbolFit {
  Size size;
  double baseline = 0;
  bool glyphFound = false;
  std::shared_ptr<const TextBlock> block;
};

/// `ligature` none: unknown symbol (an empty box of the same size).
SymbolFit fitSymbol(const std::optional<std::string>& ligature, const Font& font, RGBA color);

/// Whether the symbol font turns `ligature` into one glyph.
bool ligatureResolves(const std::string& ligature);

}  // namespace ui::layout
