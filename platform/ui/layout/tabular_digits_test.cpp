#include "platform/ui/layout/tabular_digits.hpp"

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/ui/layout/pango_shaping.hpp"

namespace ui::layout {
namespace {

/// The advance of every glyph of `text` shaped in one run of `font`.
std::vector<int> advances(const std::string& text, const Font& font, double tracking = 0) {
  TextRunSpec styled;
  styled.text = text;
  styled.font = font;
  styled.tracking = tracking;
  const PangoLayoutPtr layout = shapeRuns({styled}, 1.0, std::nullopt, TextAlignment::leading).layout;
  std::vector<int> widths;
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  do {
    const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iter);
    if (!run) continue;
    for (int g = 0; g < run->glyphs->num_glyphs; ++g) widths.push_back(run->glyphs->glyphs[g].geometry.width);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return widths;
}

TEST(TabularDigits, EveryDigitOfACountIsEquallyWideInEveryDesign) {
  for (const Font::Design design : {Font::Design::standard, Font::Design::serif, Font::Design::rounded}) {
    SCOPED_TRACE(static_cast<int>(design));
    for (const double tracking : {0.0, 0.6}) {
      // Inner digits only: at an end of the line Pango leaves out the outer half of a
      // letter spacing.
      const std::vector<int> widths =
          advances("1.1047.1", Font::system(10.5, Font::Weight::semibold, design).monospacedDigit(), tracking);
      ASSERT_EQ(widths.size(), 8u);
      for (const std::size_t digit : {3u, 4u, 5u}) EXPECT_NEAR(widths[digit], widths[2], 1) << digit;
    }
  }
}

TEST(TabularDigits, DigitsOutsideACountKeepTheirOwnWidths) {
  // A time or range is no column of figures: padding its digits only opens gaps.
  const std::vector<int> widths =
      advances("x14x", Font::system(10.5, Font::Weight::semibold, Font::Design::rounded).monospacedDigit());
  ASSERT_EQ(widths.size(), 4u);
  EXPECT_LT(widths[1] + PANGO_SCALE, widths[2]);
}

TEST(TabularDigits, ARoundedCountWithoutThemKeepsItsOwnFigures) {
  // Without monospaced digits the rounded design's one is narrower than its four: the
  // unevenness the pads take away.
  const std::vector<int> widths = advances("14", Font::system(10.5, Font::Weight::semibold, Font::Design::rounded));
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_LT(widths[0] + PANGO_SCALE, widths[1]);
}

}  // namespace
}  // namespace ui::layout
