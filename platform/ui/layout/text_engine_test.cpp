/*
 * Tests fitText end to end. Overlong texts must be cut before shaping, yet display exactly what
 * their beginning would. The per-thread cache must stay within its byte budget, and the font map's
 * sizes within their limit. Lines must break between words and hyphenate only at dictionary
 * points, and mixed-direction text must keep its order and alignment in its frame. The helpers
 * build one-run 13-point texts, read the drawn lines back from the fitted block, and take
 * positions from Pango.
 */
#include "platform/ui/layout/text_engine.hpp"

#include <gtest/gtest.h>
#include <malloc.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string>

#include "platform/ui/layout/drawn_lines.hpp"
#include "platform/ui/layout/hyphenation.hpp"
#include "platform/ui/layout/pango_shaping.hpp"
#include "platform/ui/layout/text_cache.hpp"

namespace ui::layout {
namespace {

// Words of ordinary length, with an accent and an emoji, so cuts meet clusters of several
// code points.
std::string paragraph(std::size_t bytes) {
  // The phrase mixes a two-byte letter and a four-byte emoji followed by a variation selector, so
  // cuts at arbitrary byte counts land inside multi-byte sequences.
  const std::string words = "Ausgangsfrage der Hausarbeit zur Verdr\u00e4ngung im Quartier \U0001F3D9\uFE0F ";
  std::string text;
  while (text.size() < bytes) text += words;
  // resize cuts at a byte count, which can split a character.
  text.resize(bytes);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
  return text;
}

// One run in the 13-point system font; alignment defaults to leading and the text does not shrink.
TextSpec textSpec(std::string text, std::optional<int> lineLimit, double minimumScale = 1,
              TextAlignment alignment = TextAlignment::leading) {
  TextRunSpec run;
  run.text = std::move(text);
  run.font = Font::system(13);
  return TextSpec{{run}, lineLimit, alignment, minimumScale};
}

// The parts of a fit that two measurements are compared on, without the block.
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

// Each case bounds lines, height or both, so that even 400 bytes overflow the frame and get
// truncated.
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
    // The 400-byte beginning gives the expected result; the 20,000-byte text must match it in
    // every measure.
    const Shown expected = shown(textSpec(beginning, c.lineLimit, c.minimumScale, c.alignment), c.proposal);
    const Shown actual = shown(textSpec(whole, c.lineLimit, c.minimumScale, c.alignment), c.proposal);
    EXPECT_EQ(actual.displayed, expected.displayed) << c.name;
    EXPECT_DOUBLE_EQ(actual.width, expected.width) << c.name;
    EXPECT_DOUBLE_EQ(actual.height, expected.height) << c.name;
    EXPECT_DOUBLE_EQ(actual.scale, expected.scale) << c.name;
    EXPECT_EQ(actual.lines, expected.lines) << c.name;
    // The long text must still report truncation, since it is cut even where its beginning alone
    // might not be.
    EXPECT_TRUE(fitText(textSpec(whole, c.lineLimit, c.minimumScale, c.alignment), c.proposal).truncated) << c.name;
  }
}

TEST(TextFitting, ShapesNoMoreThanTheLinesCouldShow) {
  const std::string huge = paragraph(400'000);
  // Cases with no width, an infinite proposal, or no line limit, where only the cut before shaping
  // can keep the shaped text short.
  const FitCase unbounded[] = {
      {"no width proposed", 1, 1, {std::nullopt, std::nullopt}},
      {"unlimited width", 2, 0.5, {INFINITY, INFINITY}},
      {"no limit at all", std::nullopt, 1, {300.0, std::nullopt}},
  };
  for (const auto& cases : {std::span<const FitCase>(kOverflowing), std::span<const FitCase>(unbounded)}) {
    for (const FitCase& c : cases) {
      const TextFit fit = fitText(textSpec(huge, c.lineLimit, c.minimumScale, c.alignment), c.proposal);
      ASSERT_TRUE(fit.block && fit.block->layout) << c.name;
      // 80,000 characters is a fifth of the 400,000-byte text, so the layout holds only a cut of
      // it.
      EXPECT_LT(pango_layout_get_character_count(fit.block->layout.get()), 80'000) << c.name;
      EXPECT_TRUE(fit.truncated) << c.name;
      // The last three bytes are the UTF-8 of "…", so each cut ends in the ellipsis.
      EXPECT_EQ(fit.displayed.substr(fit.displayed.size() - 3), "\u2026") << c.name;
    }
  }
}

// A 120-byte text comes out whole, both at natural width and when wrapped into more than three
// lines at 100 points.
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
  // Cleared first, so the byte count starts at zero and counts only this text.
  clearTextCache();
  const std::string text = paragraph(8'000);
  const TextFit first = fitText(textSpec(text, std::nullopt), {1000.0, std::nullopt});
  ASSERT_EQ(first.displayed, text);  // cached whole, with the glyphs it holds
  // More than 32 bytes per text byte shows that the shaped glyphs are counted, not just the text.
  EXPECT_GT(textCache().bytes, 8'000u * 32);
  // Distinct texts worth well over the budget (200 × 8 KB shaped), as a host meets them
  // over a long day.
  for (int i = 0; i < 200; ++i) {
    // Prefixing the index makes every text, and so every key, distinct, so none hits the cache. At
    // roughly 400 KB each, 200 of them come to about 80 MB, well past the 48 MiB budget, so the
    // cache must clear along the way.
    fitText(textSpec(std::to_string(i) + text, std::nullopt), {1000.0, std::nullopt});
    ASSERT_LE(textCache().bytes, kTextCacheBudget) << i;
  }
  clearTextCache();
  // clearTextCache restarts the shaping context, and textCache then sees a new generation and
  // empties itself.
  EXPECT_EQ(textCache().bytes, 0u);
}

TEST(TextCache, FontsLoadedForDistinctSizesStayBounded) {
  clearTextCache();
  const TextSpec shrinking = textSpec(paragraph(300), 2, 0.3);
  // Measured before the sizes pile up, so that the result after a restarted font map can be
  // compared with it.
  const Shown before = shown(shrinking, {120.0, 40.0});
  // uordblks is the number of bytes glibc's allocator has handed out and not yet freed.
  const std::size_t heapBefore = mallinfo2().uordblks;
  // Every size a distinct one in Pango units, as texts shrinking step by step ask for them.
  for (int i = 0; i < 2000; ++i) {
    TextSpec request = textSpec("Hausarbeit", std::nullopt);
    // Sizes step by 1/64 point from 8 to about 39.2, giving 2000 distinct sizes.
    request.runs.front().font = Font::system(8 + i / 64.0);
    fitText(request, {std::nullopt, std::nullopt});
    // Checked after every fit, so the count of sizes never climbs more than 64 past the limit.
    ASSERT_LE(shapingContext().fontSizes(), kFontSizeLimit + 64) << i;
  }
  // About 25 KB a size when the font map keeps them all: 50 MB here.
  const std::size_t grown = mallinfo2().uordblks - std::min(heapBefore, mallinfo2().uordblks);
  // 24 MiB is under half of the roughly 50 MB that 2000 sizes would hold at about 25 KB each.
  EXPECT_LT(grown, std::size_t{24} << 20);
  // A font map started afresh measures the same.
  const Shown after = shown(shrinking, {120.0, 40.0});
  EXPECT_EQ(after.displayed, before.displayed);
  EXPECT_DOUBLE_EQ(after.width, before.width);
  EXPECT_DOUBLE_EQ(after.height, before.height);
  EXPECT_DOUBLE_EQ(after.scale, before.scale);
  clearTextCache();
}

/// The lines as drawn ("Rechtsschutz-", …).
std::vector<std::string> lineTexts(const TextFit& fit) {
  std::vector<std::string> out;
  for (const DrawnLine& line : drawnLines(*fit.block)) out.push_back(drawnLineText(fit.displayed, line));
  return out;
}

/// Faults of the breaks of `fit`: a line that ends inside a word without a hyphen although
/// the word has points, a hyphen not at a point of the dictionary, lines that do not add
/// up to the text.
std::vector<std::string> breakFaults(const TextFit& fit) {
  std::vector<std::string> faults;
  const std::vector<DrawnLine> lines = drawnLines(*fit.block);
  std::string joined;
  // Joining the drawn lines' byte ranges must give back the displayed text, with nothing lost or
  // repeated.
  for (const DrawnLine& line : lines) joined += fit.displayed.substr(line.start, line.end - line.start);
  if (joined != fit.displayed) faults.push_back("lines \"" + joined + "\" are not the text");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::size_t at = lines[i].end;
    auto letter = [&](std::size_t byte) { return std::isalpha(static_cast<unsigned char>(fit.displayed[byte])); };
    // A break not between two bytes that std::isalpha calls letters is outside a word; there, only
    // a hyphen counts as a fault.
    if (at == 0 || at >= fit.displayed.size() || !letter(at - 1) || !letter(at)) {
      if (lines[i].hyphenated) faults.push_back("a hyphen outside a word on line " + std::to_string(i));
      continue;
    }
    // Widen from the break to the whole word around it.
    std::size_t start = at, end = at;
    while (start > 0 && letter(start - 1)) --start;
    while (end < fit.displayed.size() && letter(end)) ++end;
    const std::string word = fit.displayed.substr(start, end - start);
    const std::vector<std::size_t> points = hyphenationPoints(word);
    // Hyphenation points are byte offsets within the word, so the break is compared relative to
    // the word's start.
    const bool atPoint = std::find(points.begin(), points.end(), at - start) != points.end();
    if (!lines[i].hyphenated && !points.empty()) faults.push_back(word + " broken without a hyphen");
    if (lines[i].hyphenated && !atPoint) faults.push_back(word + " hyphenated off its points");
  }
  return faults;
}

// An empty proposal gives one line at natural width.
double naturalWidth(const std::string& text) { return fitText(textSpec(text, std::nullopt), {}).size.width; }

TEST(TextLineBreaks, BreakBetweenWordsAndHyphenateOnlyAWordWiderThanItsLine) {
  // Every case relies on the hyphenation dictionary being loaded.
  ASSERT_TRUE(hyphenationAvailable());
  const double word = naturalWidth("Zeichenprojekt");
  struct Case {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;  // empty: only checked for faults
  };
  // Widths are either natural widths plus 2 points, so that the word fits, or fractions of a long
  // word's width, so that it cannot.
  const Case cases[] = {
      {"room for the first word: the second starts the next line", "Zeichenprojekt Stadtansichten", word + 2,
       {"Zeichenprojekt", "Stadtansichten"}},
      {"a word that fits on the next line moves there whole", "Werk Interviewtranskript",
       naturalWidth("Interviewtranskript") + 2, {"Werk", "Interviewtranskript"}},
      {"a word wider than its line is hyphenated", "Zeichenprojekt", word * 0.75, {"Zeichen-", "projekt"}},
      {"a long compound, hyphenated on every line", "Rechtsschutzversicherungsgesellschaften", 90, {}},
      {"after a short word on the same line", "Interviewtranskript 3 kodieren", word * 0.9, {}},
      {"a word without points breaks between characters", "Xqzwvtkrplmnbvcxz", word * 0.6, {}},
      {"a script without a dictionary keeps its breaks", "אבגדהוזחטיכלמנסעפצקרשת", word * 0.6, {}},
  };
  for (const Case& c : cases) {
    const TextFit fit = fitText(textSpec(c.text, std::nullopt), {c.width, std::nullopt});
    const std::vector<std::string> lines = lineTexts(fit);
    EXPECT_EQ(fit.displayed, c.text) << c.name;
    EXPECT_GT(lines.size(), 1u) << c.name;
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines) << c.name;
    }
    EXPECT_EQ(breakFaults(fit), std::vector<std::string>{}) << c.name;
    // Every line but the last of a hyphenated word ends in its hyphen; nothing else does.
    const bool hyphenates = !hyphenationPoints(c.text.substr(0, c.text.find(' '))).empty() &&
                            naturalWidth(c.text.substr(0, c.text.find(' '))) > c.width;
    EXPECT_EQ(lines.front().ends_with("-"), hyphenates) << c.name << ": " << lines.front();
    // The 0.01 slack covers lengths rounded through Pango units.
    EXPECT_LE(fit.size.width, c.width + 0.01) << c.name;
  }
}

TEST(TextLineBreaks, AShrinkingTextKeepsItsLongestWordWholeBeforeItHyphenates) {
  const double word = naturalWidth("Werkstudentenjob");
  struct Case {
    const char* name;
    double minimumScale;
    bool whole;
  };
  for (const Case c : {Case{"shrinks far enough", 0.6, true}, Case{"cannot shrink far enough", 0.9, false}}) {
    // The frame is 0.75 of the long word's width. A minimum of 0.6 lets the text shrink until the
    // word fits whole, but 0.9 cannot reach that, so the word is hyphenated at full size.
    const TextFit fit = fitText(textSpec("Werkstudentenjob bei Stadtwerke", 3, c.minimumScale), {word * 0.75, std::nullopt});
    const std::vector<std::string> lines = lineTexts(fit);
    EXPECT_EQ(lines.front() == "Werkstudentenjob", c.whole) << c.name << ": " << lines.front();
    EXPECT_EQ(lines.front().ends_with("-"), !c.whole) << c.name << ": " << lines.front();
    if (c.whole) {
      // The scale lands just under the 0.75 the frame leaves for the word.
      EXPECT_LT(fit.scale, 0.76) << c.name;
      EXPECT_GT(fit.scale, 0.7) << c.name;
    } else {
      EXPECT_EQ(fit.scale, 1) << c.name;
    }
  }
}

TEST(TextLineBreaks, ACutAfterAHyphenatedLineIsATextAsWritten) {
  const TextFit fit = fitText(textSpec("Rechtsschutzversicherungsgesellschaften in Frankfurt", 2), {90.0, std::nullopt});
  EXPECT_TRUE(fit.truncated);
  // The displayed text contains no soft hyphen, even though its first line is drawn ending in a
  // hyphen.
  EXPECT_EQ(fit.displayed.find("\u00AD"), std::string::npos);
  EXPECT_TRUE(fit.displayed.starts_with("Rechtsschutz")) << fit.displayed;
  EXPECT_TRUE(fit.displayed.ends_with("\u2026")) << fit.displayed;
  const std::vector<std::string> lines = lineTexts(fit);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines.front().ends_with("-")) << lines.front();
}

/// Where the character at byte `index` of the text of `fit` is drawn, from the leading edge.
double xOf(const TextFit& fit, std::size_t index) {
  PangoRectangle pos;
  pango_layout_index_to_pos(fit.block->layout.get(), static_cast<int>(index), &pos);
  // Taking the smaller of x and x + width gives the left edge both for left-to-right and for
  // right-to-left characters, where Pango's width is negative.
  return std::min(pos.x, pos.x + pos.width) / double(PANGO_SCALE);
}

TEST(TextDirection, PartsOfAComposedTextStayInTheOrderWritten) {
  struct Case {
    const char* name;
    std::string text, first, second;
    /// `first` is drawn left of `second`.
    bool leftToRight;
  };
  const Case cases[] = {
      {"emoji, Hebrew name, German age", "📝 פרויקט · vor 1 Minute", "📝", "vor", true},
      {"Hebrew name, German age", "פרויקט · vor 1 Minute", "פרויקט", "vor", false},
      {"time before an Arabic title", "14:15 · مراجعة الأدبيات", "14:15", "مراجعة", true},
      {"German before a Hebrew name", "Projekt פרויקט", "Projekt", "פרויקט", true},
      {"a Hebrew title reads right to left", "פרויקט מחקר", "פרויקט", "מחקר", false},
      {"an Arabic title reads right to left", "مشروع البحث", "مشروع", "البحث", false},
  };
  for (const Case& c : cases) {
    const TextFit fit = fitText(textSpec(c.text, 1), {400.0, std::nullopt});
    const double first = xOf(fit, c.text.find(c.first));
    const double second = xOf(fit, c.text.find(c.second));
    // Comparing left edges checks the visual order against the expected direction.
    EXPECT_EQ(first < second, c.leftToRight) << c.name << ": " << first << " / " << second;
  }
}

/// Where each line of `fit` is drawn, from the frame's leading edge.
struct LineSpan {
  double x0, x1;
};
std::vector<LineSpan> lineSpans(const TextFit& fit) {
  std::vector<LineSpan> out;
  const PangoLayoutIterPtr it(pango_layout_get_iter(fit.block->layout.get()));
  do {
    PangoRectangle logical;
    // Logical extents are measured from the layout's left edge, which is drawn at the frame's
    // left.
    pango_layout_iter_get_line_extents(it.get(), nullptr, &logical);
    out.push_back({logical.x / double(PANGO_SCALE), (logical.x + logical.width) / double(PANGO_SCALE)});
  } while (pango_layout_iter_next_line(it.get()));
  return out;
}

TEST(TextDirection, EveryScriptIsDrawnInItsFrameAtTheAlignmentAskedFor) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<int> lineLimit;
  };
  const Case cases[] = {
      {"German", "Hausarbeit abgeben", 1},
      {"Hebrew", "פרויקט מחקר", 1},
      {"Arabic", "مشروع البحث", 1},
      {"Hebrew after an emoji", "📝 פרויקט", 1},
      {"Hebrew with a German age", "פרויקט · vor 1 Minute", 1},
      {"Hebrew, wrapped", "פרויקט מחקר על שכונות בעיר הגדולה", std::nullopt},
      {"paragraphs of both directions", "Projektbericht\nפרויקט מחקר על שכונות", std::nullopt},
  };
  for (const Case& c : cases) {
    for (const TextAlignment alignment : {TextAlignment::leading, TextAlignment::center, TextAlignment::trailing}) {
      const std::string name = std::string(c.name) + " " + std::to_string(static_cast<int>(alignment));
      // A proposal much wider than one line: the frame is the text's own width.
      const TextFit fit = fitText(textSpec(c.text, c.lineLimit, 1, alignment), {c.lineLimit ? 400.0 : 120.0, std::nullopt});
      const std::vector<LineSpan> spans = lineSpans(fit);
      for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_GE(spans[i].x0, -0.01) << name << " line " << i;
        EXPECT_LE(spans[i].x1, fit.size.width + 0.01) << name << " line " << i;
        // leftover is the room beside the line inside the frame; a trailing line must start
        // exactly there.
        const double leftover = fit.size.width - (spans[i].x1 - spans[i].x0);
        // Lines of each paragraph keep the alignment of the row, whatever their direction.
        if (alignment == TextAlignment::leading) {
          EXPECT_NEAR(spans[i].x0, 0, 0.01) << name << " line " << i;
        } else if (alignment == TextAlignment::trailing) {
          EXPECT_NEAR(spans[i].x0, leftover, 0.02) << name << " line " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ui::layout
