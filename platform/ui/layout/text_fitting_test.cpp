/*
 * Tests planTextFit and cutWithEllipsis against a stub measurer whose widths and wrapping can be
 * worked out by hand. FixedAdvanceMeasurer wraps the runs into Line records built from
 * per-character Glyphs, and answers all three TextMeasurer queries from that one wrap. A table of
 * FitCases is run through styled, which makes a one-run request at size 10, and then planTextFit.
 * Each case checks the shown text, the truncation flag and the scale. The scale must lie within
 * the tolerance of the bisection search. Further tests cover how the proposed width is normalized
 * and how cuts treat runs of different sizes or runs left empty.
 */
#include "platform/ui/layout/text_fitting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ui::layout {
namespace {

// Every character is half its font size wide and a line is 1.2 of the first run's font
// size high, both scaled. Lines wrap greedily at spaces (blanks at a line's end take no
// room) and inside a word only when the word alone is wider than the line.
class FixedAdvanceMeasurer : public TextMeasurer {
 public:
  double lineHeight(const std::vector<TextRunSpec>& runs) override { return firstSize(runs) * 1.2; }

  TextExtent measure(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width) override {
    bool insideWord = false;
    const std::vector<Line> lines = wrap(runs, scale, width, &insideWord);
    double widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // The height uses the first run's size for every line, matching lineHeight, so planTextFit's
    // line count from the proposed height agrees with this measure.
    return {static_cast<int>(lines.size()), widest,
            static_cast<double>(lines.size()) * firstSize(runs) * 1.2 * scale, insideWord};
  }

  LineCuts cutsOnLine(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                      int line) override {
    const std::vector<Line> lines = wrap(runs, scale, width);
    LineCuts out;
    // wrap always returns at least one line, so clamping to the last index keeps a line number
    // past the end valid; planTextFit relies on this when it asks for line maxLines - 1.
    out.lineStart = lines[static_cast<std::size_t>(std::min<int>(line, static_cast<int>(lines.size()) - 1))].start;
    const std::string text = joinedText(runs);
    for (std::size_t i = out.lineStart; i <= text.size(); ++i) {
      // Every UTF-8 lead byte and the end of the text is a cut, so a multi-byte character is never
      // split; the cuts run from the line's start to the end of the whole text, not just to the
      // end of the line.
      if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.cuts.push_back(i);
    }
    return out;
  }

 private:
  struct Glyph {
    std::size_t byte;
    char first;
    double advance;
  };
  struct Line {
    std::size_t start;
    double width;
  };

  // With no runs a size of 10 is assumed, so lineHeight stays positive.
  static double firstSize(const std::vector<TextRunSpec>& runs) { return runs.empty() ? 10 : runs.front().font.size; }

  static std::vector<Glyph> glyphs(const std::vector<TextRunSpec>& runs, double scale) {
    std::vector<Glyph> out;
    std::size_t start = 0;
    for (const auto& run : runs) {
      for (std::size_t i = 0; i < run.text.size(); ++i) {
        // Continuation bytes are skipped, so a multi-byte character is a single glyph: "…" is
        // three bytes but at size 10 is one 5-wide glyph, like any letter.
        if ((static_cast<unsigned char>(run.text[i]) & 0xC0) == 0x80) continue;
        out.push_back({start + i, run.text[i], run.font.size * scale / 2});
      }
      start += run.text.size();
    }
    return out;
  }

  static std::vector<Line> wrap(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                                bool* insideWord = nullptr) {
    const std::vector<Glyph> gs = glyphs(runs, scale);
    std::vector<Line> lines{{0, 0}};
    double pen = 0;
    // Nothing overflows while pen is 0, so the first glyph of a line is always placed even if it
    // is wider than the width; this keeps wrapping from looping on an over-wide glyph.
    auto overflows = [&](double advance) { return width && pen > 0 && pen + advance > *width + 1e-9; };
    auto breakBefore = [&](std::size_t byte) {
      lines.push_back({byte, 0});
      pen = 0;
    };
    for (std::size_t i = 0; i < gs.size();) {
      if (gs[i].first == '\n') {
        // The next line starts at the byte after the newline, or one past it when the newline ends
        // the text.
        breakBefore(i + 1 < gs.size() ? gs[i + 1].byte : gs[i].byte + 1);
        ++i;
      } else if (gs[i].first == ' ') {
        // A space advances pen but does not set the line's width, so blanks at a line's end take
        // no room. In "aaaa bbbb" at width 20, the space makes pen 25, "bbbb" moves to the next
        // line, and the first line stays 20 wide.
        pen += gs[i].advance;
        ++i;
      } else {
        std::size_t end = i;
        double word = 0;
        for (; end < gs.size() && gs[end].first != ' ' && gs[end].first != '\n'; ++end) word += gs[end].advance;
        // The whole word moves to a new line first. The per-glyph check below then breaks inside
        // it only if it is still too wide, and only that sets insideWord.
        if (overflows(word)) breakBefore(gs[i].byte);
        for (; i < end; ++i) {
          if (overflows(gs[i].advance)) {
            breakBefore(gs[i].byte);
            if (insideWord) *insideWord = true;
          }
          pen += gs[i].advance;
          lines.back().width = pen;
        }
      }
    }
    return lines;
  }
};

TextSpec styled(std::vector<std::pair<std::string, double>> runs, std::optional<int> lineLimit, double minimumScale) {
  TextSpec s;
  for (auto& [text, size] : runs) {
    TextRunSpec run;
    run.text = std::move(text);
    run.font = Font::system(size);
    s.runs.push_back(std::move(run));
  }
  s.lineLimit = lineLimit;
  s.minimumScaleFactor = minimumScale;
  return s;
}

// A table row for the fitting test. Rows that leave scale at 1 expect the plan not to shrink.
struct FitCase {
  const char* name;
  std::string text;
  std::optional<int> lineLimit;
  double minimumScale;
  ProposedSize proposal;
  std::string shown;
  bool truncated;
  /// The largest scale that fits; a search finds it from below to a 256th of its range.
  double scale = 1;
};

// At size 10 a character is 5 wide and a line 12 high.
const FitCase kCases[] = {
    {"fits as it is", "Hallo Welt", 1, 1, {100.0, std::nullopt}, "Hallo Welt", false},
    {"wraps within its line limit", "Hallo Welt", 2, 1, {30.0, std::nullopt}, "Hallo Welt", false},
    {"no width: a line per paragraph", "eins zwei\ndrei", std::nullopt, 1, {std::nullopt, std::nullopt},
     "eins zwei\ndrei", false},
    {"infinite width is no width", "eins zwei drei", 1, 1, {INFINITY, 12.0}, "eins zwei drei", false},
    {"cut with the ellipsis inside the width", "abcdefghijkl", 1, 1, {40.0, std::nullopt}, "abcdefg\u2026", true},
    {"blanks before the cut go", "Hallo Welt", 1, 1, {30.0, std::nullopt}, "Hallo\u2026", true},
    {"a line limit below one is one", "Hallo Welt", 0, 1, {30.0, std::nullopt}, "Hallo\u2026", true},
    {"cut on the last line the height holds", "aaaa bbbb cccc", std::nullopt, 1, {20.0, 25.0}, "aaaa bbb\u2026",
     true},
    {"cut on the last line the limit allows", "aaaa bbbb cccc", 2, 1, {20.0, 100.0}, "aaaa bbb\u2026", true},
    {"shrinks to the largest size that fits", "abcdefghij", 1, 0.5, {40.0, std::nullopt}, "abcdefghij", false, 0.8},
    {"a smaller font holds more lines in the height", "aaaa bbbb cccc", std::nullopt, 0.5, {40.0, 12.0},
     "aaaa bbbb cccc", false, 40.0 / 70},
    {"shrinks as far as allowed, then cuts", "abcdefghijklmnopqrst", 1, 0.5, {40.0, std::nullopt},
     "abcdefghijklmno\u2026", true, 0.5},
    {"shrinks to keep its longest word whole", "ab cdefghi", 3, 0.5, {30.0, std::nullopt}, "ab cdefghi", false,
     6.0 / 7},
    {"breaks a word it cannot keep whole by shrinking", "ab cdefghijklm", 3, 0.8, {30.0, std::nullopt},
     "ab cdefghijklm", false},
    {"no width leaves the ellipsis alone", "Hallo", 1, 0.5, {0.0, std::nullopt}, "\u2026", true},
    {"a negative width leaves no room", "Hallo", std::nullopt, 1, {-5.0, std::nullopt}, "\u2026", true},
};

TEST(TextFitPlan, ShrinksThenCutsToFitTheProposal) {
  for (const FitCase& c : kCases) {
    FixedAdvanceMeasurer measurer;
    const TextSpec request = styled({{c.text, 10}}, c.lineLimit, c.minimumScale);
    const TextFitPlan plan = planTextFit(request, c.proposal, measurer);
    EXPECT_EQ(joinedText(plan.shown), c.shown) << c.name;
    EXPECT_EQ(plan.truncated, c.truncated) << c.name;
    // The bisection keeps lo on a scale that fits and halves [least, 1] eight times. The result is
    // at most the true largest scale, and short of it by less than (1 - least)/256, e.g. 0.5/256
    // for a minimum of 0.5. With least 1 both bounds pin the scale to 1.
    EXPECT_LE(plan.scale, c.scale + 1e-12) << c.name;
    EXPECT_GT(plan.scale, c.scale - (1 - smallestScale(request)) / 256 - 1e-12) << c.name;
  }
}

TEST(TextFitPlan, WrapsInTheProposedWidthOnly) {
  FixedAdvanceMeasurer measurer;
  const TextSpec request = styled({{"Hallo", 10}}, 1, 1);
  EXPECT_EQ(planTextFit(request, {INFINITY, std::nullopt}, measurer).width, std::nullopt);
  EXPECT_EQ(planTextFit(request, {80.0, std::nullopt}, measurer).width, 80.0);
  EXPECT_EQ(planTextFit(request, {-3.0, std::nullopt}, measurer).width, 0.0);
}

TEST(TextFitPlan, ACutKeepsEachRunsOwnStyle) {
  // "Abgabe " takes 35 of 60; after it a character of the larger run takes 10.
  FixedAdvanceMeasurer measurer;
  const TextFitPlan plan = planTextFit(styled({{"Abgabe ", 10}, {"Hausarbeit", 20}}, 1, 1), {60.0, std::nullopt}, measurer);
  ASSERT_EQ(plan.shown.size(), 2u);
  EXPECT_EQ(plan.shown[0].text, "Abgabe ");
  EXPECT_EQ(plan.shown[1].text, "H\u2026");
  EXPECT_EQ(plan.shown[1].font.size, 20);
}

TEST(TextFitPlan, CutBetweenRunsDropsTheEmptyOnes) {
  const std::vector<TextRunSpec> runs = styled({{"Abgabe", 10}, {"  ", 12}, {"heute", 14}}, 1, 1).runs;
  // Cut 8 keeps "Abgabe" and the blank run "  " whole. The blank run is trimmed to empty and
  // dropped, so the ellipsis joins "Abgabe". At cut 0 nothing is kept, so the first run's style
  // carries the lone "…", which is why its size is 10.
  const std::vector<TextRunSpec> cut = cutWithEllipsis(runs, 8);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].text, "Abgabe\u2026");
  const std::vector<TextRunSpec> nothing = cutWithEllipsis(runs, 0);
  ASSERT_EQ(nothing.size(), 1u);
  EXPECT_EQ(nothing[0].text, "\u2026");
  EXPECT_EQ(nothing[0].font.size, 10);
}

}  // namespace
}  // namespace ui::layout
