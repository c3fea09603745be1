/*
 * Tests EmptyState and NotConnected by laying each view out at a given size with the shared
 * testing helpers, then filtering the resulting elements by kind. The checks cover fonts, colours,
 * line counts, ellipsis cutting and frame positions. Expected colours come from the light palette
 * kLight.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "design/components.hpp"
#include "design/components/component_testing.hpp"

namespace velloquin {
namespace {

using namespace component_testing;  // the helpers and ui names every test here uses

// --- Empty states ---

struct EmptyStateSizes {
  // Expected values for one setting of the compact flag: the symbol, title and message font sizes
  // and the stack spacing.
  bool compact;
  double symbol, title, message, spacing;
};

TEST(EmptyStateTest, CompactShrinksTypeAndSpacing) {
  // Both rows mirror the sizes chosen in EmptyState::body, non-compact first.
  for (const EmptyStateSizes& s : {EmptyStateSizes{false, 22, 14, 11, 6}, EmptyStateSizes{true, 18, 12.5, 10, 4}}) {
    const auto w = lay(EmptyState{.symbol = "calendar", .title = "Keine Termine",
                                  .message = "In den nächsten 30 Tagen steht nichts an.",
                                  .compact = s.compact},
                       {300, 200});
    const auto symbols = ofKind(w, ElementKind::symbol);
    const auto texts = ofKind(w, ElementKind::text);
    // One symbol plus two texts, with the title before the message.
    ASSERT_EQ(symbols.size(), 1u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(symbols[0]->font, Font::system(s.symbol));
    EXPECT_EQ(symbols[0]->color, ui::Paint(kLight.accent.opacity(0.85)));
    EXPECT_TRUE(symbols[0]->accentable);
    EXPECT_EQ(texts[0]->font, Font::system(s.title, Font::Weight::semibold, Font::Design::serif));
    // The title may have no colour at all, so the check only rules out the message's muted colour.
    EXPECT_FALSE(texts[0]->color.has_value() && *texts[0]->color == ui::Paint(kLight.muted));
    EXPECT_EQ(texts[1]->font, Font::system(s.message));
    EXPECT_EQ(texts[1]->color, ui::Paint(kLight.muted));
    // The gaps between consecutive frames equal the stack spacing exactly.
    EXPECT_NEAR(texts[0]->frame.minY() - symbols[0]->frame.maxY(), s.spacing, 1e-9);
    EXPECT_NEAR(texts[1]->frame.minY() - texts[0]->frame.maxY(), s.spacing, 1e-9);
    // Centred in all the room it is given.
    const double top = symbols[0]->frame.minY();
    const double bottom = texts[1]->frame.maxY();
    // The room above the symbol matches the room below the message within half a point of the
    // 200-point height. The value 150 is the middle of the 300-point width.
    EXPECT_NEAR(top, 200 - bottom, 0.5);
    EXPECT_NEAR(texts[0]->frame.center().x, 150, 0.5);
  }
}

TEST(EmptyStateTest, WithoutMessageDrawsSymbolAndTitleOnly) {
  // With no message given, only the title text is drawn.
  const auto w = lay(EmptyState{.symbol = "sun.max", .title = "Mein Tag", .compact = true}, {170, 170});
  EXPECT_EQ(ofKind(w, ElementKind::symbol).size(), 1u);
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Mein Tag");
}

TEST(EmptyStateTest, TitleWrapsToTwoLinesAndMessageToThree) {
  // Far more words than fit at 60 points wide, so both texts reach their line limits.
  const std::string words = "Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort";
  const auto w = lay(EmptyState{.symbol = "folder", .title = words, .message = words}.body().frame(
                         {.width = 60}),
                     {200, 400});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->lineCount, 2);
  EXPECT_EQ(texts[1]->lineCount, 3);
  // The message is cut with an ellipsis at its third line.
  EXPECT_THAT(texts[1]->text, ::testing::EndsWith("…"));
}

// As a store that cannot find its folder words it: long, with a path in it.
const std::string kLongDiagnosis =
    "Datei nicht lesbar (NSPOSIXErrorDomain 2): /home/nutzer/.local/share/ein-recht-langer-ordnername-fuer-die-"
    "diagnose/group-containers/group.velloquin/Widgets/snapshot.json";

// NotConnected in compact mode drops the message, leaving title and diagnosis (2 texts instead of
// 3). It also lets the diagnosis run to 4 lines instead of 3.
TEST(NotConnectedTest, CompactDropsTheMessageAndAllowsFourDiagnosisLines) {
  struct Case {
    bool compact;
    std::size_t texts;
    int diagnosisLines;
  };
  for (const Case& c : {Case{false, 3, 3}, Case{true, 2, 4}}) {
    // At 70 points wide, the long path cannot fit even when shrunk.
    const auto w =
        lay(NotConnected{.diagnosis = kLongDiagnosis, .compact = c.compact}.body().frame({.width = 70}), {200, 400});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), c.texts) << c.compact;
    EXPECT_EQ(texts[0]->text, "Velloquin öffnen");
    if (!c.compact) {
      EXPECT_THAT(texts[1]->text, ::testing::StartsWith("Sobald Velloquin einmal"));
    }
    // The diagnosis is the last text in both modes.
    const Element* diagnosis = texts.back();
    EXPECT_EQ(diagnosis->lineCount, c.diagnosisLines) << c.compact;
    EXPECT_THAT(diagnosis->text, ::testing::StartsWith("Datei nicht lesbar")) << c.compact;
    EXPECT_THAT(diagnosis->text, ::testing::EndsWith("…")) << c.compact;
    EXPECT_EQ(diagnosis->color, ui::Paint(kLight.faint));
    // Shrunk as far as allowed before it was cut.
    EXPECT_NEAR(diagnosis->font->size, 8.5 * 0.8, 1e-6) << c.compact;
    EXPECT_EQ(ofKind(w, ElementKind::symbol).at(0)->text, "books.vertical");
  }
}

TEST(NotConnectedTest, ShowsTheDiagnosisItWasGiven) {
  // Whatever diagnosis string is passed appears unchanged as the last text.
  for (const std::string diagnosis : {"Keine App-Gruppe in der Erweiterung (–)", "Daten unlesbar bei tasks[0]: x"}) {
    const auto w = lay(NotConnected{.diagnosis = diagnosis}, {364, 382});
    EXPECT_EQ(ofKind(w, ElementKind::text).back()->text, diagnosis);
  }
}

}  // namespace
}  // namespace velloquin
