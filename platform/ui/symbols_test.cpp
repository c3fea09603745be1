/*
 * Tests the symbol table and symbol layout. Every ligature must resolve in the symbol font, and an
 * unknown name must yield no ligature. A symbol must be laid out as a square box as tall as one
 * line of its font's text, and this must hold even when its name is unknown.
 */
#include <gtest/gtest.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/layout/symbol_fitting.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

TEST(SymbolTable, EveryLigatureIsAGlyphOfTheSymbolFont) {
  ASSERT_FALSE(symbolTable().empty());
  for (const auto& [name, ligature] : symbolTable()) {
    EXPECT_TRUE(layout::ligatureResolves(ligature)) << name << " -> " << ligature;
  }
}

TEST(SymbolTable, AnUnknownNameHasNoLigature) { EXPECT_FALSE(symbolLigature("no.such.symbol").has_value()); }

TEST(Symbols, AreSizedByTheirFontLikeAOneGlyphText) {
  RenderOptions o;
  auto w = layoutWidget(HStack({.alignment = VerticalAlignment::firstTextBaseline},
                               {Image("sun.max"), Text(std::string("Mein Tag"))})
                            .font(Font::system(20)),
                        o);
  // The stack aligns on the first text baseline, so matching heights and baselines show the symbol
  // sized like the 20-point text.
  const Element* symbol = findKind(w.root, ElementKind::symbol);
  const Element* text = findText(w.root, "Mein Tag");
  ASSERT_TRUE(symbol && text);
  EXPECT_NEAR(symbol->frame.height(), text->frame.height(), 0.01);
  EXPECT_NEAR(symbol->frame.width(), symbol->frame.height(), 0.01);
  EXPECT_NEAR(*symbol->baseline, *text->baseline, 0.01);
  EXPECT_EQ(symbol->glyph, std::optional<std::string>("light_mode"));
}

TEST(Symbols, UnknownNameTakesTheSameBoxAndDrawsWithoutGlyph) {
  RenderOptions o;
  auto known = layoutWidget(Image("sun.max").font(Font::system(12)), o);
  auto unknown = layoutWidget(Image("gibt.es.nicht").font(Font::system(12)), o);
  const Element* a = findKind(known.root, ElementKind::symbol);
  const Element* b = findKind(unknown.root, ElementKind::symbol);
  ASSERT_TRUE(a && b);
  // With the same 12-point font, the unknown name takes exactly the known symbol's frame. It has
  // no glyph, its text block is flagged missingGlyph, and it still renders to a non-empty PNG.
  EXPECT_EQ(a->frame, b->frame);
  EXPECT_FALSE(b->glyph.has_value());
  ASSERT_TRUE(b->textBlock);
  EXPECT_TRUE(b->textBlock->missingGlyph);
  EXPECT_FALSE(renderPNG(unknown, o).empty());
}

}  // namespace
}  // namespace ui
