#include "platform/ui/layout/text_engine.hpp"

#include <gtest/gtest.h>
#include <malloc.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace ui::layout {
namespace {

// Words of ordinary length, with an accent and an emoji, so cuts meet clusters of several
// code points.
std::string paragraph(std::size_t bytes) {
  const std::string words = "Ausgangsfrage der Hausarbeit zur Verdr\u00e4ngung im Quartier \U0001F3D9\uFE0F ";
  std::string text;
  while (text.size() < bytes) text += words;
  text.resize(bytes);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
  return text;
}

TextSpec textSpec(std::string text, std::optional<int> lineLimit, double minimumScale = 1,
              TextAlignment alignment = TextAlignment::leading) {
  TextRunSpec run;
  run.text = std::move(text);
  run.font = Font::system(13);
  return TextSpec{{run}, lineLimit, alignment, minimumScale};
}

struct Shown {
  std::string displayed;
  double width, height, scale;
  int lines;
};

Shown shown(const TextSpec& request, const ProposedSize& proposal) {
  const TextFit fit = fitText(request, proposal);
  return {fit.displayed, fit.size.width, fit.size.height, fit.scale, fit.lineCount};
}

struct FitCase {
  const char* name;
  std::optional<int> lineLimit;
  double minimumScale;
  ProposedSize proposal;
  TextAlignment alignment = TextAlignment::leading;
};

const FitCase kOverflowing[] = {
    {"one line", 1, 1, {200.0, std::nullopt}},
    {"two lines", 2, 1, {300.0, std::nullopt}},
    {"two lines, shrinking", 2, 0.5, {300.0, std::nullopt}},
    {"three lines in a short frame", 3, 1, {250.0, 40.0}},
    {"unlimited lines, limited height", std::nullopt, 1, {150.0, 60.0}},
    {"centred", 2, 0.8, {320.0, std::nullopt}, TextAlignment::center},
    {"trailing", 1, 0.6, {90.0, 20.0}, TextAlignment::trailing},
};

TEST(TextFitting, AnyLengthShowsWhatItsBeginningShows) {
  // 400 bytes already overflow every frame below; 20,000 must show exactly the same.
  const std::string beginning = paragraph(400);
  const std::string whole = paragraph(20'000);
  for (const FitCase& c : kOverflowing) {
    const Shown expected = shown(textSpec(beginning, c.lineLimit, c.minimumScale, c.alignment), c.proposal);
    const Shown actual = shown(textSpec(whole, c.lineLimit, c.minimumScale, c.alignment), c.proposal);
    EXPECT_EQ(actual.displayed, expected.displayed) << c.name;
    EXPECT_DOUBLE_EQ(actual.width, expected.width) << c.name;
    EXPECT_DOUBLE_EQ(actual.height, expected.height) << c.name;
    EXPECT_DOUBLE_EQ(actual.scale, expected.scale) << c.name;
    EXPECT_EQ(actual.lines, expected.lines) << c.name;
    EXPECT_TRUE(fitText(textSpec(whole, c.lineLimit, c.minimumScale, c.alignment), c.proposal).truncated) << c.name;
  }
}

TEST(TextFitting, ShapesNoMoreThanTheLinesCouldShow) {
  const std::string huge = paragraph(400'000);
  const FitCase unbounded[] = {
      {"no width proposed", 1, 1, {std::nullopt, std::nullopt}},
      {"unlimited width", 2, 0.5, {INFINITY, INFINITY}},
      {"no limit at all", std::nullopt, 1, {300.0, std::nullopt}},
  };
  for (const auto& cases : {std::span<const FitCase>(kOverflowing), std::span<const FitCase>(unbounded)}) {
    for (const FitCase& c : cases) {
      const TextFit fit = fitText(textSpec(huge, c.lineLimit, c.minimumScale, c.alignment), c.proposal);
      ASSERT_TRUE(fit.block && fit.block->layout) << c.name;
      EXPECT_LT(pango_layout_get_character_count(fit.block->layout.get()), 80'000) << c.name;
      EXPECT_TRUE(fit.truncated) << c.name;
      EXPECT_EQ(fit.displayed.substr(fit.displayed.size() - 3), "\u2026") << c.name;
    }
  }
}

TEST(TextFitting, ShortTextsAreNeverCutBeforeTheyAreShaped) {
  const std::string text = paragraph(120);
  const TextFit natural = fitText(textSpec(text, std::nullopt), {std::nullopt, std::nullopt});
  EXPECT_EQ(natural.displayed, text);
  EXPECT_FALSE(natural.truncated);
  const TextFit wrapped = fitText(textSpec(text, std::nullopt), {100.0, std::nullopt});
  EXPECT_EQ(wrapped.displayed, text);
  EXPECT_GT(wrapped.lineCount, 3);
}

TEST(TextCache, StaysWithinItsByteBudgetWhateverTheTextLength) {
  clearTextCache();
  const std::string text = paragraph(8'000);
  const TextFit first = fitText(textSpec(text, std::nullopt), {1000.0, std::nullopt});
  ASSERT_EQ(first.displayed, text);  // cached whole, with the glyphs it holds
  EXPECT_GT(textCacheBytes(), 8'000u * 32);
  // Distinct texts worth well over the budget (200 × 8 KB shaped), as a host meets them
  // over a long day.
  for (int i = 0; i < 200; ++i) {
    fitText(textSpec(std::to_string(i) + text, std::nullopt), {1000.0, std::nullopt});
    ASSERT_LE(textCacheBytes(), kTextCacheBudget) << i;
  }
  clearTextCache();
  EXPECT_EQ(textCacheBytes(), 0u);
}

TEST(TextCache, FontsLoadedForDistinctSizesStayBounded) {
  clearTextCache();
  const TextSpec shrinking = textSpec(paragraph(300), 2, 0.3);
  const Shown before = shown(shrinking, {120.0, 40.0});
  const std::size_t heapBefore = mallinfo2().uordblks;
  // Every size a distinct one in Pango units, as texts shrinking step by step ask for them.
  for (int i = 0; i < 2000; ++i) {
    TextSpec request = textSpec("Hausarbeit", std::nullopt);
    request.runs.front().font = Font::system(8 + i / 64.0);
    fitText(request, {std::nullopt, std::nullopt});
    ASSERT_LE(fontSizesLoaded(), kFontSizeLimit + 64) << i;
  }
  // About 25 KB a size when the font map keeps them all: 50 MB here.
  const std::size_t grown = mallinfo2().uordblks - std::min(heapBefore, mallinfo2().uordblks);
  EXPECT_LT(grown, std::size_t{24} << 20);
  // A font map started afresh measures the same.
  const Shown after = shown(shrinking, {120.0, 40.0});
  EXPECT_EQ(after.displayed, before.displayed);
  EXPECT_DOUBLE_EQ(after.width, before.width);
  EXPECT_DOUBLE_EQ(after.height, before.height);
  EXPECT_DOUBLE_EQ(after.scale, before.scale);
  clearTextCache();
}

// Glyphs Pango shapes for the first line beyond its characters: a hyphen it adds when it
// breaks inside a word.
int addedGlyphsOnFirstLine(const TextFit& fit) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(fit.block->layout.get(), 0);
  const char* text = pango_layout_get_text(fit.block->layout.get());
  const int characters = static_cast<int>(g_utf8_strlen(text + line->start_index, line->length));
  int glyphs = 0;
  for (GSList* run = line->runs; run; run = run->next) {
    glyphs += static_cast<PangoGlyphItem*>(run->data)->glyphs->num_glyphs;
  }
  return glyphs - characters;
}

TEST(TextLineBreaks, BreakBetweenWordsAndNeverAddAHyphen) {
  const double word = fitText(textSpec("Zeichenprojekt", std::nullopt), {}).size.width;
  // Room for the first word: the second line starts at the second word.
  const TextFit twoWords = fitText(textSpec("Zeichenprojekt Stadtansichten", 2), {word + 2, std::nullopt});
  ASSERT_EQ(twoWords.lineCount, 2);
  EXPECT_EQ(pango_layout_get_line_readonly(twoWords.block->layout.get(), 1)->start_index,
            static_cast<int>(std::string("Zeichenprojekt ").size()));
  EXPECT_EQ(addedGlyphsOnFirstLine(twoWords), 0);
  // A word wider than the line breaks inside, without a hyphen.
  const TextFit oneWord = fitText(textSpec("Zeichenprojekt", 2), {word * 0.7, std::nullopt});
  ASSERT_EQ(oneWord.lineCount, 2);
  EXPECT_EQ(addedGlyphsOnFirstLine(oneWord), 0);
  EXPECT_EQ(oneWord.displayed, "Zeichenprojekt");
}

}  // namespace
}  // namespace ui::layout
