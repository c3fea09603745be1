/*
 * Fits an icon from a fixed symbol font into a square box as tall as one line of the requested
 * font, so icons sit on text baselines. fitSymbol shapes a probe line to size the box, shapes the
 * ligature in the symbol family, centres its ink in the box and returns a SymbolFit that holds a
 * TextBlock. Results are cached per thread, keyed by ligature, font and colour, and are dropped
 * whenever the shaping context's generation changes.
 */
#include "platform/ui/layout/symbol_fitting.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/layout/pango_shaping.hpp"
#include "platform/ui/layout/text_cache_key.hpp"
#include "platform/ui/layout/text_engine.hpp"

namespace ui::layout {

namespace {

constexpr const char* kSymbolFamily = "Material Icons";
// The symbol font's icons fill about 20/24 of their em; this brings them to the visual
// size of a glyph of the surrounding text.
constexpr double kSymbolGlyphScale = 1.2;
// Keeps the symbol cache bounded for long-running hosts.
constexpr std::size_t kCacheLimit = 8192;

// The entries hold only for the shaping-context generation stored with them.
struct SymbolCache {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, SymbolFit> symbols;
};

SymbolCache& symbolCache() {
  thread_local SymbolCache cache;
  // A generation that differs from the context's empties the map, so no fit made under an earlier
  // generation is returned.
  if (cache.generation != shapingContext().generation()) {
    cache.symbols.clear();
    cache.generation = shapingContext().generation();
  }
  return cache;
}

// Counts the glyphs on the layout's first line, or returns -1 as soon as any glyph carries Pango's
// unknown-glyph flag.
int glyphCount(PangoLayout* layout) {
  int count = 0;
  for (GSList* r = pango_layout_get_line_readonly(layout, 0)->runs; r; r = r->next) {
    const auto* item = static_cast<PangoGlyphItem*>(r->data);
    for (int i = 0; i < item->glyphs->num_glyphs; ++i) {
      if (item->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return -1;
    }
    count += item->glyphs->num_glyphs;
  }
  return count;
}

// The extra stroke width grows with weight and size, e.g. bold at 20 points gives 20 × 0.06 = 1.2;
// weights not listed add none.
double emboldening(Font::Weight w, double size) {
  switch (w) {
    case Font::Weight::medium: return size * 0.02;
    case Font::Weight::semibold: return size * 0.04;
    case Font::Weight::bold: return size * 0.06;
    case Font::Weight::heavy: return size * 0.08;
    case Font::Weight::black: return size * 0.1;
    default: return 0;
  }
}

}  // namespace

SymbolFit fitSymbol(const std::optional<std::string>& ligature, const Font& font, RGBA color) {
  std::string key = symbolCacheKey(ligature, font, color);
  if (auto it = symbolCache().symbols.find(key); it != symbolCache().symbols.end()) return it->second;
  // Past the limit the whole cache is dropped rather than single entries.
  if (symbolCache().symbols.size() > kCacheLimit) symbolCache().symbols.clear();
  boundFontSizes();

  // The box is a line of text of the same font, so symbols sit on text baselines.
  TextRunSpec probe;
  probe.text = "X";
  probe.font = font;
  const PangoLayoutPtr line = shapeRuns({probe}, 1.0, std::nullopt, TextAlignment::leading).layout;
  const double side = extentOf(line.get()).height;

  SymbolFit fit;
  fit.size = {side, side};
  // The box's baseline is the probe line's, converted from Pango units to points.
  fit.baseline = points(pango_layout_get_baseline(line.get()));
  auto block = std::make_shared<TextBlock>();
  block->uniformColor = color;
  if (ligature) {
    PangoLayoutPtr glyph = shapeInFamily(*ligature, kSymbolFamily, font.size * kSymbolGlyphScale);
    // Only a ligature that shapes to exactly one known glyph is used; otherwise the block keeps no
    // layout and is marked missingGlyph.
    if (glyphCount(glyph.get()) == 1) {
      PangoRectangle ink;
      pango_layout_get_extents(glyph.get(), &ink, nullptr);
      // Centres the ink box in the square: with side 20, ink width 16 and ink x 1, dx = (20 - 16)
      // / 2 - 1 = 1.
      block->dx = (side - points(ink.width)) / 2 - points(ink.x);
      block->dy = (side - points(ink.height)) / 2 - points(ink.y);
      block->emboldenWidth = emboldening(font.weight, font.size);
      block->layout = std::move(glyph);
      fit.glyphFound = true;
    }
  }
  block->missingGlyph = !fit.glyphFound;
  fit.block = std::move(block);
  symbolCache().symbols.emplace(std::move(key), fit);
  return fit;
}

bool ligatureResolves(const std::string& ligature) {
  // The same single-glyph test as fitSymbol, at a fixed size of 24, without building or caching a
  // fit.
  return glyphCount(shapeInFamily(ligature, kSymbolFamily, 24).get()) == 1;
}

}  // namespace ui::layout
