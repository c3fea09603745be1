/*
 * Tests cloze rendering: hidden and shown text through a laid-out large widget, the run count and
 * time taken on a long text, and the weight, colour and underline of gap runs. The fixture helpers
 * entryWith, lay and hasText build the entry, lay it out and search it for text.
 */
#include "widgets/learn/card_face.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "widgets/learn/learn_view_fixture.hpp"

namespace velloquin::learn {
namespace {

using namespace fixture;

TEST(CardFaceCloze, HidesGapsUntilTurnedOverAndKeepsBrokenMarkersAsTyped) {
  struct Case {
    std::string text;
    std::string hidden;
    std::string shown;
  };
  // "A {{b}}{{c}} D" hidden keeps two blanks between the ellipses, because the empty run between
  // the gaps has no blank to drop. "Die{{Hauptstadt}}von" gets its blanks only from the ellipsis.
  // A gap at the end keeps the ellipsis's trailing blank.
  const std::vector<Case> cases{
      {"A {{b}} C {{d}}", "A ⋯ C ⋯ ", "A b C d"},
      {"Die {{Hauptstadt}} von Frankreich", "Die ⋯ von Frankreich", "Die Hauptstadt von Frankreich"},
      {"Die{{Hauptstadt}}von", "Die ⋯ von", "DieHauptstadtvon"},
      {"A {{b}}{{c}} D", "A ⋯  ⋯ D", "A bc D"},
      {"A {{b", "A {{b", "A {{b"},
      {"}} am Anfang", "}} am Anfang", "}} am Anfang"},
      {"{{}}", " ⋯ ", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    for (const bool revealed : {false, true}) {
      CardItem card;
      card.id = "z1";
      card.type = "cloze";
      card.text = c.text;
      const LearnEntry e = entryWith(card, revealed);
      const auto w = lay(e, WidgetFamily::systemLarge);
      EXPECT_TRUE(hasText(w.root, revealed ? c.shown : c.hidden))
          << c.text << (revealed ? " shown" : " hidden");
    }
  }
}

TEST(CardFaceCloze, ThousandsOfGapsCostTimeInProportion) {
  std::string text;
  // Each repeat yields one text run and one gap, and the trailing text adds one more run: 2 ×
  // 20,000 + 1 = 40,001 pieces.
  for (int i = 0; i < 20'000; ++i) text += "a {{b}} ";
  const auto start = std::chrono::steady_clock::now();
  const ui::Text hidden = CardFace::cloze(text, false, kLight);
  // Linear work takes milliseconds; copying every earlier run per gap took minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_EQ(hidden.pieces().size(), 40'001u);
  // Trimming on both sides around the gaps turns each middle "a " into "a"; piece 39,999 is the
  // last gap and piece 40,000 the empty final run.
  EXPECT_EQ(std::get<std::string>(hidden.pieces()[39'998].content), "a");
  EXPECT_EQ(std::get<ui::LocalizedStringKey>(hidden.pieces()[39'999].content).key, " ⋯ ");
}

TEST(CardFaceCloze, GapsAreAccentedBoldWhileHiddenAndSemiboldUnderlinedOnceShown) {
  const ui::Text hidden = CardFace::cloze("A {{b}} C {{d}}", false, kLight);
  ASSERT_EQ(hidden.pieces().size(), 5u);
  // The five runs are "A", gap, "C", gap and an empty end run, so the gaps sit at 1 and 3.
  for (const std::size_t gap : {1u, 3u}) {
    const ui::TextPiece& piece = hidden.pieces()[gap];
    EXPECT_EQ(std::get<ui::LocalizedStringKey>(piece.content).key, " ⋯ ");
    EXPECT_EQ(piece.style.weight, ui::Font::Weight::bold);
    EXPECT_EQ(piece.style.foreground, ui::Paint{kLight.accent});
    EXPECT_FALSE(piece.style.underline);
  }
  // Plain runs set no foreground, so they take the colour of the surrounding text.
  EXPECT_FALSE(hidden.pieces()[0].style.foreground) << "plain text keeps the text's colour";

  const ui::Text shown = CardFace::cloze("A {{b}} C {{d}}", true, kLight);
  ASSERT_EQ(shown.pieces().size(), 5u);
  const ui::TextPiece& gap = shown.pieces()[1];
  EXPECT_EQ(std::get<std::string>(gap.content), "b");
  EXPECT_EQ(gap.style.weight, ui::Font::Weight::semibold);
  EXPECT_EQ(gap.style.foreground, ui::Paint{kLight.accent});
  ASSERT_TRUE(gap.style.underline);
  EXPECT_EQ(gap.style.underline->color, kLight.accent.opacity(0.5));
  // The plain run after a shown gap sets no weight, so the gap's semibold does not spread to the
  // runs after it.
  EXPECT_FALSE(shown.pieces()[2].style.weight);
}

}  // namespace
}  // namespace velloquin::learn
