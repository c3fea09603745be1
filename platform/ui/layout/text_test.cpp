/*
 * Tests text layout end to end through layoutWidget, then localized string formatting and relative
 * dates. Each layout test renders one Text view with lay and inspects the single text element that
 * onlyText returns. It checks line count, shown text, frame width and font size after wrapping,
 * line limits, proposed height, minimum scale and truncation. Further tests check styled runs and
 * translation lookup, and that a text keeping its first word can claim more width than offered.
 * The localization tests call localizedString and relativeDateText directly with no translations,
 * checking German digit grouping and relative phrasing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/layout/text_engine.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr const char* kLong =
    "Sobald die App einmal läuft, erscheinen hier deine Daten und alles andere auch";

// A fixed entry date makes relative texts come out the same on every run;
// RelativeTextUsesTheEntryDate depends on it.
LaidOutWidget lay(const View& v, Size size = {300, 300}) {
  RenderOptions o;
  o.size = size;
  o.entryDate = foundation::Date{1.7e9};
  return layoutWidget(v, o);
}

// Exactly one text element is expected; the element is returned as a copy.
Element onlyText(const LaidOutWidget& w) {
  auto all = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
  EXPECT_EQ(all.size(), 1u);
  return *all.front();
}

TEST(TextLayout, UnspecifiedWidthIsOneNaturalLine) {
  const Element t = onlyText(lay(Text(std::string(kLong)).fixedSize()));
  EXPECT_EQ(t.lineCount, 1);
  EXPECT_EQ(t.text, kLong);
  EXPECT_GT(t.frame.width(), 300);  // never truncated, whatever the widget's width
}

TEST(TextLayout, WrapsAtWordBoundariesWithinTheWidth) {
  // With no line limit nothing is cut, however many lines the text needs at width 120.
  const Element t = onlyText(lay(Text(std::string(kLong)).frame({.width = 120})));
  EXPECT_GT(t.lineCount, 2);
  EXPECT_LE(t.frame.width(), 120);
  EXPECT_EQ(t.text, kLong);  // nothing cut when the lines are unlimited
}

TEST(TextLayout, NeverGrowsBeyondItsNaturalWidth) {
  const Element t = onlyText(lay(Text(std::string("Kurz")).frame({.width = 200})));
  EXPECT_LT(t.frame.width(), 40);
  EXPECT_EQ(t.lineCount, 1);
}

struct LimitCase {
  std::optional<int> lineLimit;
  int expectedLines;
  bool cut;
};

TEST(TextLayout, LineLimitCutsTheLastLineAtTheTail) {
  // Limits 1 to 3 must give exactly that many lines, ending in "…". The unlimited case must wrap
  // to more than three lines and keep the whole text.
  for (const LimitCase& c : {LimitCase{1, 1, true}, LimitCase{2, 2, true}, LimitCase{3, 3, true},
                             LimitCase{std::nullopt, 0, false}}) {
    const Element t =
        onlyText(lay(Text(std::string(kLong)).lineLimit(c.lineLimit).frame({.width = 110})));
    if (c.lineLimit) EXPECT_EQ(t.lineCount, c.expectedLines);
    else EXPECT_GT(t.lineCount, 3);
    if (c.cut) {
      // The streamed *c.lineLimit is only evaluated here, where the case has a limit.
      EXPECT_THAT(t.text, EndsWith("\u2026")) << *c.lineLimit;
      EXPECT_LT(t.text.size(), std::string(kLong).size());
    } else {
      EXPECT_EQ(t.text, kLong);
    }
  }
}

TEST(TextLayout, ProposedHeightLimitsTheLinesToo) {
  const Element one = onlyText(lay(Text(std::string("x")).fixedSize()));
  const double lineHeight = one.frame.height();
  const Element t = onlyText(
      lay(Text(std::string(kLong)).frame({.width = 110, .height = lineHeight * 2 + 1})));
  EXPECT_EQ(t.lineCount, 2);
  EXPECT_THAT(t.text, EndsWith("\u2026"));
}

TEST(TextLayout, MinimumScaleFactorShrinksBeforeCutting) {
  const std::string title = "Ausgebucht heute";
  const Element natural = onlyText(lay(Text(title).font(Font::system(20)).fixedSize()));
  // At 85% of the natural width the largest fitting size is about 20 × 0.85 = 17, above the floor
  // of 20 × 0.7 = 14.
  const double width = natural.frame.width() * 0.85;

  const Element shrunk = onlyText(lay(
      Text(title).font(Font::system(20)).lineLimit(1).minimumScaleFactor(0.7).frame({.width = width})));
  EXPECT_EQ(shrunk.text, title);
  EXPECT_LT(shrunk.font->size, 20);
  EXPECT_GE(shrunk.font->size, 14 - 1e-9);
  EXPECT_NEAR(shrunk.font->size, 17, 0.4);  // the largest size that fits, not the minimum

  const Element cut = onlyText(lay(
      Text(title).font(Font::system(20)).lineLimit(1).minimumScaleFactor(0.7).frame({.width = width * 0.5})));
  EXPECT_NEAR(cut.font->size, 14, 1e-9);
  EXPECT_THAT(cut.text, EndsWith("\u2026"));
}

TEST(TextLayout, TruncationDropsTrailingBlanksBeforeTheEllipsis) {
  const Element t =
      onlyText(lay(Text(std::string("Aaaa Bbbbbbbbbbbbbbbbbb")).lineLimit(1).frame({.width = 60})));
  EXPECT_THAT(t.text, EndsWith("\u2026"));
  // The cut lands after "Aaaa ", and the blank before the ellipsis must be dropped.
  EXPECT_THAT(t.text, ::testing::Not(HasSubstr(" \u2026")));
}

TEST(TextLayout, StyledRunsKeepTheirOwnFontsAndTheOuterStyleFillsIn) {
  Text cloze = Text(std::string("Die ")) +
               Text(std::string("Hauptstadt")).fontWeight(Font::Weight::semibold).underline(true, Color::black().opacity(0.5)) +
               Text(std::string(" von Frankreich"));
  const Element t = onlyText(lay(cloze.font(Font::system(12, Font::Weight::regular, Font::Design::serif))));
  EXPECT_EQ(t.text, "Die Hauptstadt von Frankreich");
  EXPECT_EQ(t.font->design, Font::Design::serif);
  ASSERT_TRUE(t.textBlock);
  // Only the middle run is underlined, so there is one decoration, and its colour keeps the 0.5
  // opacity. The outer font's serif design fills in for all runs.
  ASSERT_EQ(t.textBlock->decorations.size(), 1u);  // one underline under the one word
  EXPECT_NEAR(t.textBlock->decorations[0].color.a, 0.5, 1e-9);
  EXPECT_FALSE(t.textBlock->uniformColor.has_value());
}

TEST(TextLayout, LiteralsAreKeysAndStringsAreVerbatim) {
  RenderOptions o;
  // A string literal is looked up as a key and a std::string is shown as given. A literal with no
  // translation shows itself, and a key's arguments are inserted into the translated format.
  o.translations = std::make_shared<Translations>(Translations{
      {"Heute", "Today"}, {"%lld offen", "%lld open"}, {"Nochmal", "Again"}});
  auto texts = [&](const View& v) {
    auto w = layoutWidget(v, o);
    return onlyText(w).text;
  };
  EXPECT_EQ(texts(Text("Heute")), "Today");
  EXPECT_EQ(texts(Text(LocalizedStringKey("%lld offen", {7}))), "7 open");
  EXPECT_EQ(texts(Text(std::string("Heute"))), "Heute");
  EXPECT_EQ(texts(Text("Unübersetzt")), "Unübersetzt");
}

TEST(Localization, InsertsValuesInOrder) {
  EXPECT_EQ(localizedString(LocalizedStringKey("bis %@", {"17:30 Uhr"}), nullptr), "bis 17:30 Uhr");
  EXPECT_EQ(localizedString(LocalizedStringKey("%lld/%lld", {0, 4}), nullptr), "0/4");
  EXPECT_EQ(localizedString(LocalizedStringKey("%lld %%", {42}), nullptr), "42 %");
  // With no arguments a placeholder stays as written. Integers are grouped with ".", so -1234
  // becomes "-1.234", while "%%" becomes "%".
  EXPECT_EQ(localizedString(LocalizedStringKey("%@ ohne Wert"), nullptr), "%@ ohne Wert");
  EXPECT_EQ(localizedString(LocalizedStringKey("%lld", {-1234}), nullptr), "-1.234");
}

TEST(Localization, GroupsIntegerArgumentsTheGermanWay) {
  EXPECT_EQ(localizedString(LocalizedStringKey("+ %lld weitere", {1100}), nullptr), "+ 1.100 weitere");
  EXPECT_EQ(localizedString(LocalizedStringKey("%lld offen · %lld überfällig", {12345, 12000}), nullptr),
            "12.345 offen · 12.000 überfällig");
  // An integer in a text slot is still a count; a text in a count slot stays as given.
  EXPECT_EQ(localizedString(LocalizedStringKey("%@ Karten", {2500}), nullptr), "2.500 Karten");
  EXPECT_EQ(localizedString(LocalizedStringKey("%lld Karten", {"12345"}), nullptr), "12345 Karten");
}

TEST(Localization, RelativeDateIsGermanAgainstTheReference) {
  const foundation::Date now{1.7e9};
  EXPECT_EQ(relativeDateText(now.addingSeconds(-300), now), "vor 5 Minuten");
  EXPECT_EQ(relativeDateText(now.addingSeconds(7200), now), "in 2 Stunden");
  EXPECT_EQ(relativeDateText(now.addingSeconds(-3 * 86400), now), "vor 3 Tagen");
  // Twenty seconds away counts as "jetzt", while five minutes, two hours and three days are named
  // with their unit.
  EXPECT_EQ(relativeDateText(now.addingSeconds(-20), now), "jetzt");
}

TEST(TextLayout, RelativeTextUsesTheEntryDate) {
  // The date is 120 seconds before the entry date set in lay, so it reads as two minutes ago.
  const Element t = onlyText(lay(Text::relative(foundation::Date{1.7e9 - 120})));
  EXPECT_EQ(t.text, "vor 2 Minuten");
}

TEST(TextLayout, KeepingItsFirstWordItTakesThatWidthWhenOfferedLess) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Seminar Stadtsoziologie", "Seminar…"},
      {"🎓 Seminar Stadtsoziologie", "🎓 Seminar…"},  // an emoji in front is not the word
      {"Zeichenprojekt", "Zeichenprojekt"},            // one word: all of it
  };
  for (const auto& c : cases) {
    // Offered only 10 points, keepsFirstWord shows the first word with "…", or the whole text if
    // it is one word; a leading emoji stays with the word after it. The frame grows past 10, while
    // the plain text stays within 10, and with 280 points the text is shown whole.
    const Element kept = onlyText(lay(Text(std::string(c.text)).lineLimit(1).keepsFirstWord().frame({.width = 10})));
    EXPECT_EQ(kept.text, c.shown);
    EXPECT_GT(kept.frame.width(), 10) << "wider than offered, so its row notices";
    const Element plain = onlyText(lay(Text(std::string(c.text)).lineLimit(1).frame({.width = 10})));
    EXPECT_LE(plain.frame.width(), 10) << "without the modifier a text takes what it is offered";
    const Element roomy = onlyText(lay(Text(std::string(c.text)).lineLimit(1).keepsFirstWord().frame({.width = 280})));
    EXPECT_EQ(roomy.text, c.text) << "given room it is whole";
  }
}

}  // namespace
}  // namespace ui
