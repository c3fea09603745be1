/*
 * Lays out LearnEntry values in each widget family and checks the resulting element tree, the
 * widget URL, links and the intents on buttons. Each test builds an entry from fixture helpers and
 * changes only the counts, card, deck or dates it cares about. It then calls lay with a family,
 * and sometimes a colour scheme and rendering mode. Elements are found by text, kind or intent
 * name and checked for font, colour resolved against the light palette, frame geometry and intent
 * parameters. Groups cover the small, medium and large families, the done view, button styling and
 * the entry that is not yet connected.
 */
#include "widgets/learn/learn_widget_view.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "widgets/learn/learn_view_fixture.hpp"

namespace velloquin::learn {
namespace {

using namespace fixture;

// With a card showing but not turned over, the small family offers only the reveal button. The tap
// URL asks the learning screen to start at once.
TEST(LearnWidgetViewSmall, ShowsTheFrontAndTheRevealButtonUntilTurnedOver) {
  const LearnEntry e = sampleEntry();
  ASSERT_TRUE(e.card);
  const auto w = lay(e, WidgetFamily::systemSmall);

  EXPECT_EQ(w.widgetURL, "velloquin://lernen?start=1");
  // No deck chosen: the count is all decks', and so is the title beside it.
  const Element* deck = ui::findText(w.root, "Lernkarten");
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(colorOf(*deck), resolved(kLight.accent));
  EXPECT_EQ(deck->lineCount, 1);
  // The shown count is the sum of due and fresh cards, so the test looks for that sum as text
  // rather than either field alone.
  const Element* count = ui::findText(w.root, std::to_string(e.due + e.fresh));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(colorOf(*count), resolved(kLight.accent));

  // The card front is the first serif text in the tree. Titles, counts and buttons use other
  // designs, which is why this finds it without matching on content.
  const Element* front = ui::findAll(w.root, [&](const Element& el) {
    return el.kind == ElementKind::text && el.font && el.font->design == ui::Font::Design::serif;
  }).front();
  EXPECT_LE(front->lineCount, 4);
  // Allows the front to shrink to 85% of 12.5 points, i.e. no smaller than 10.625, when four lines
  // are not enough.
  EXPECT_GE(front->font->size, 12.5 * 0.85);
  EXPECT_EQ(front->font->weight, ui::Font::Weight::regular);

  const Element* reveal = button(w.root, "RevealCardIntent");
  ASSERT_NE(reveal, nullptr);
  // Revealing needs only the card id. Grading, by contrast, also carries the grade and whether the
  // card was new.
  EXPECT_EQ(reveal->intent->parameters, (std::map<std::string, std::string>{{"cardId", e.card->id}}));
  EXPECT_TRUE(insidePendingContent(w.root, *reveal));
  EXPECT_TRUE(hasText(*reveal, "Antwort zeigen"));
  // Grade buttons must not exist before the card is turned over.
  EXPECT_EQ(button(w.root, "GradeCardIntent"), nullptr);
}

TEST(LearnWidgetViewSmall, TurnedOverShowsFrontRuleBackAndTwoGrades) {
  // The true argument gives the turned-over state this test is named for.
  const LearnEntry e = entryWith(qaCard(), true);
  const auto w = lay(e, WidgetFamily::systemSmall);

  const Element* front = ui::findText(w.root, "Frage");
  const Element* back = ui::findText(w.root, "Antwort");
  ASSERT_NE(front, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(front->font->weight, ui::Font::Weight::semibold);
  EXPECT_EQ(back->font->size, 11);
  EXPECT_EQ(back->font->design, ui::Font::Design::standard);
  // The vertical gap is the spacing of 4 above a 0.5-point rule plus 4 below it, 8.5 in total.
  EXPECT_EQ(back->frame.minY() - front->frame.maxY(), 4 + 0.5 + 4) << "rule between, spacing 4";

  // The small family maps its two buttons to grades 0 and 2. These are "Nochmal" and "Gut" in the
  // four-button row the medium test checks.
  const Element* again = button(w.root, "GradeCardIntent", "0");
  const Element* knew = button(w.root, "GradeCardIntent", "2");
  ASSERT_NE(again, nullptr);
  ASSERT_NE(knew, nullptr);
  // Exactly two buttons remain, so the reveal button is gone once the card is turned.
  EXPECT_EQ(ofKind(w.root, ElementKind::button).size(), 2u);
  EXPECT_EQ(again->intent->parameters,
            (std::map<std::string, std::string>{{"cardId", "c1"}, {"grade", "0"}, {"wasNew", "false"}}));
  EXPECT_EQ(colorOf(*ui::findText(*again, "Nochmal")), resolved(kLight.danger));
  EXPECT_EQ(colorOf(*ui::findText(*knew, "Gewusst")), resolved(kLight.text));
  EXPECT_NE(ui::findKind(*again, ElementKind::symbol), nullptr);
  EXPECT_EQ(again->frame.width(), knew->frame.width()) << "the two share the row";
  // The 16-point margin is measured from the bottom of the root frame, with a small tolerance for
  // rounding.
  EXPECT_NEAR(again->frame.maxY(), w.root.frame.maxY() - 16, 0.01) << "the buttons sit on the margin";
}

TEST(LearnWidgetViewSmall, HeaderNamesWhatItsCountCounts) {
  // The count is the entry's, so the title beside it is the chosen deck's or, with no
  // deck chosen, "Lernkarten" for all decks: never only the deck of the card shown.
  CardItem card = qaCard();
  card.deck = "OC II Reaktionen";
  LearnEntry allDecks = entryWith(card);
  allDecks.deck = std::nullopt;
  allDecks.due = 5;
  allDecks.fresh = 0;
  const auto all = lay(allDecks, WidgetFamily::systemSmall);
  EXPECT_TRUE(hasText(all.root, "Lernkarten"));
  EXPECT_FALSE(hasText(all.root, "OC II Reaktionen"));
  EXPECT_TRUE(hasText(all.root, "5"));

  // The copy keeps fresh at 0, so setting due to 3 makes the expected count 3.
  LearnEntry chosen = allDecks;
  chosen.deck = "OC II Reaktionen";
  chosen.due = 3;
  const auto one = lay(chosen, WidgetFamily::systemSmall);
  EXPECT_TRUE(hasText(one.root, "OC II Reaktionen"));
  EXPECT_TRUE(hasText(one.root, "3"));
}

// Unlike the medium family, where 0 is shown in the ok colour, the small header leaves the count
// out entirely when nothing is open.
TEST(LearnWidgetViewSmall, DropsAnEmptyCount) {
  LearnEntry e = entryWith(qaCard());
  e.due = 0;
  e.fresh = 0;
  const auto w = lay(e, WidgetFamily::systemSmall);
  EXPECT_FALSE(hasText(w.root, "0"));
}

TEST(LearnWidgetViewMedium, CountIsOkWhenNothingIsOpenAndSingularForOne) {
  struct Case {
    std::int64_t due, fresh;
    std::string label;
    ui::Color color;
  };
  // Each case gives the summed count, the label and its colour. A sum of 0 turns ok-coloured, and
  // a sum of exactly 1 switches to the singular "Karte".
  for (const Case& c : {Case{0, 0, "Karten offen", kLight.ok}, Case{1, 0, "Karte offen", kLight.text},
                        Case{3, 2, "Karten offen", kLight.text}}) {
    LearnEntry e = entryWith(std::nullopt);
    e.due = c.due;
    e.fresh = c.fresh;
    const auto w = lay(e, WidgetFamily::systemMedium);
    const Element* count = ui::findText(w.root, std::to_string(c.due + c.fresh));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(colorOf(*count), resolved(c.color));
    EXPECT_EQ(count->font->size, 30);
    // The count is marked for a numeric text transition, so it animates between timeline entries.
    EXPECT_TRUE(count->numericTextTransition);
    EXPECT_TRUE(hasText(w.root, c.label)) << c.due + c.fresh;
  }
}

TEST(LearnWidgetViewMedium, StreakAndReviewLines) {
  struct Case {
    std::int64_t streak;
    std::string text;
  };
  // The day word is singular only for a streak of 1. Zero still uses the plural.
  for (const Case& c : {Case{0, "0 Tage in Folge"}, Case{1, "1 Tag in Folge"}, Case{6, "6 Tage in Folge"}}) {
    LearnEntry e = entryWith(qaCard());
    e.streak = c.streak;
    e.reviewedToday = 14;
    EXPECT_TRUE(hasText(lay(e, WidgetFamily::systemMedium).root, c.text));
    EXPECT_TRUE(hasText(lay(e, WidgetFamily::systemLarge).root, c.text));
  }
  // A long streak in the narrow column leaves out the symbols of both lines rather than
  // lose a word.
  LearnEntry longStreak = entryWith(qaCard());
  longStreak.streak = 999;
  const auto narrow = lay(longStreak, WidgetFamily::systemMedium);
  EXPECT_TRUE(hasText(narrow.root, "999 Tage in Folge"));
  EXPECT_TRUE(hasText(narrow.root, fmt::format("{} heute", longStreak.reviewedToday)));
  for (const char* symbol : {"flame", "checkmark.circle"}) {
    // Searches by symbol name so that any other symbol in the layout does not affect the check.
    EXPECT_EQ(ui::findAll(narrow.root, [&](const Element& el) { return el.kind == ElementKind::symbol && el.text == symbol; })
                  .size(),
              0u)
        << symbol;
  }
  LearnEntry e = entryWith(qaCard());
  e.reviewedToday = 14;
  EXPECT_TRUE(hasText(lay(e, WidgetFamily::systemMedium).root, "14 heute"));
  // The large family has room for the longer wording, while medium shortens it to "heute".
  EXPECT_TRUE(hasText(lay(e, WidgetFamily::systemLarge).root, "14 heute gelernt"));
}

TEST(LearnWidgetViewMedium, GradesHaveNoSubLinesAndSixPointsOfPadding) {
  const LearnEntry e = entryWith(qaCard(), true);
  const auto w = lay(e, WidgetFamily::systemMedium);
  const std::vector<std::string> titles{"Nochmal", "Schwer", "Gut", "Leicht"};
  for (std::size_t grade = 0; grade < titles.size(); ++grade) {
    const Element* b = button(w.root, "GradeCardIntent", std::to_string(grade));
    ASSERT_NE(b, nullptr) << grade;
    const Element* title = ui::findText(*b, titles[grade]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(testing::texts(*b).size(), 1u) << "no sub-line";
    // Padding of exactly 6 above and below the title, with a tolerance only for floating-point
    // error.
    EXPECT_NEAR(title->frame.minY() - b->frame.minY(), 6, 1e-9);
    EXPECT_NEAR(b->frame.maxY() - title->frame.maxY(), 6, 1e-9);
    // Horizontal room is only a lower bound of 4, since the title may be centred in a wider
    // button.
    EXPECT_GE(title->frame.minX() - b->frame.minX(), 4 - 1e-9) << "room on either side of " << titles[grade];
    EXPECT_GE(b->frame.maxX() - title->frame.maxX(), 4 - 1e-9) << "room on either side of " << titles[grade];
  }
  EXPECT_EQ(colorOf(*ui::findText(w.root, "Leicht")), resolved(kLight.ok));
  EXPECT_EQ(colorOf(*ui::findText(w.root, "Schwer")), resolved(kLight.text));
  EXPECT_EQ(button(w.root, "RevealCardIntent"), nullptr);
}

TEST(LearnWidgetViewLarge, GradesShowTheirIntervalsWithFivePointsOfPadding) {
  CardItem card = qaCard();
  card.isNew = true;
  LearnEntry e = entryWith(card, true);
  const auto w = lay(e, WidgetFamily::systemLarge);
  // Grade 0 always shows the fixed "10 Min.". The other three take their text from the entry's
  // preview for that grade.
  const std::vector<std::string> subs{"10 Min.", e.preview(1), e.preview(2), e.preview(3)};
  // For a new card, the preview for grade 1 must match DateKit::interval(0.5).
  EXPECT_EQ(subs[1], DateKit::interval(0.5));
  for (std::size_t grade = 0; grade < subs.size(); ++grade) {
    const Element* b = button(w.root, "GradeCardIntent", std::to_string(grade));
    ASSERT_NE(b, nullptr);
    // The card was marked new, so every grade intent reports wasNew as true.
    EXPECT_EQ(b->intent->parameters.at("wasNew"), "true");
    const std::vector<std::string> texts = testing::texts(*b);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], subs[grade]);
    const Element* sub = ui::findText(*b, subs[grade]);
    EXPECT_EQ(colorOf(*sub), resolved(kLight.muted));
    EXPECT_NEAR(b->frame.maxY() - sub->frame.maxY(), 5, 1e-9);
    EXPECT_NEAR(ui::findText(*b, texts[0])->frame.minY() - b->frame.minY(), 5, 1e-9);
  }
}

TEST(LearnWidgetViewLarge, HeaderPillsFollowDueAndNewCounts) {
  struct Case {
    std::int64_t due, fresh;
    std::vector<std::string> pills;
  };
  // A pill appears only for a non-zero count. Both zero gives no pills, and only non-zero parts
  // appear otherwise.
  const std::vector<Case> cases{{3, 2, {"3 fällig", "2 neu"}}, {0, 0, {}}, {0, 4, {"4 neu"}}, {1, 0, {"1 fällig"}}};
  for (const Case& c : cases) {
    LearnEntry e = entryWith(qaCard());
    e.due = c.due;
    e.fresh = c.fresh;
    const auto w = lay(e, WidgetFamily::systemLarge);
    std::vector<std::string> pills;
    for (const std::string& t : testing::texts(w.root)) {
      if (t.ends_with(" fällig") || t.ends_with(" neu")) pills.push_back(t);
    }
    EXPECT_EQ(pills, c.pills);
    if (c.due == 3) {
      EXPECT_EQ(colorOf(*ui::findText(w.root, "3 fällig")), resolved(kLight.accent));
      EXPECT_EQ(colorOf(*ui::findText(w.root, "2 neu")), resolved(kLight.muted));
    }
  }
}

TEST(LearnWidgetViewLarge, LinksCarryTheDeckAndStartOnlyWhileACardShows) {
  struct Case {
    std::optional<std::string> deck;
    bool card;
    std::string widgetURL;
    std::string statistics;
  };
  // The deck name is percent-encoded into the stapel parameter, with the space as %20. start=1 is
  // appended only while a card shows, and the statistics link never carries it.
  const std::vector<Case> cases{
      {std::nullopt, true, "velloquin://lernen?start=1", "velloquin://lernen"},
      {std::nullopt, false, "velloquin://lernen", "velloquin://lernen"},
      {"Statistik II", true, "velloquin://lernen?stapel=Statistik%20II&start=1",
       "velloquin://lernen?stapel=Statistik%20II"},
      {"Statistik II", false, "velloquin://lernen?stapel=Statistik%20II",
       "velloquin://lernen?stapel=Statistik%20II"},
  };
  for (const Case& c : cases) {
    LearnEntry e = entryWith(c.card ? std::optional(qaCard()) : std::nullopt);
    e.deck = c.deck;
    const auto w = lay(e, WidgetFamily::systemLarge);
    EXPECT_EQ(w.widgetURL, c.widgetURL);
    const std::vector<const Element*> links = ofKind(w.root, ElementKind::link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->link, c.statistics);
    EXPECT_TRUE(hasText(*links[0], "Statistik"));
    // The header title falls back to "Lernkarten" when no deck is chosen.
    EXPECT_TRUE(hasText(w.root, c.deck.value_or("Lernkarten")));
  }
}

TEST(LearnWidgetViewLarge, SourceLineOnlyForACite) {
  struct Case {
    std::optional<std::string> cite;
    std::optional<std::string> line;
  };
  // An empty cite is treated like a missing one: no source line is drawn.
  for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}, Case{"S. 12", "↗ S. 12"}}) {
    CardItem card = qaCard();
    card.cite = c.cite;
    const auto w = lay(entryWith(card), WidgetFamily::systemLarge);
    const auto sources = ui::findAll(w.root, [](const Element& e) {
      return e.kind == ElementKind::text && e.text.starts_with("↗");
    });
    if (c.line) {
      ASSERT_EQ(sources.size(), 1u);
      EXPECT_EQ(sources[0]->text, *c.line);
      EXPECT_EQ(colorOf(*sources[0]), resolved(kLight.faint));
    } else {
      EXPECT_TRUE(sources.empty());
    }
  }
}

TEST(LearnWidgetViewDone, MessageNamesWhenTheNextCardFallsDue) {
  // Builds a date the given number of days after kNow at the given local time, using the app's
  // calendar.
  const auto at = [&](int days, int hour, int minute) {
    const foundation::Calendar cal = DateKit::calendar();
    const Date day = *cal.adding(foundation::CalendarUnit::day, days, kNow);
    return *cal.bySettingTime(hour, minute, 0, day);
  };
  struct Case {
    bool hasCards;
    std::optional<Date> nextDue;
    std::string title;
    std::string message;
  };
  const std::vector<Case> cases{
      {false, std::nullopt, "Noch keine Karten", "Erstelle Karten aus Markierungen oder Notizen."},
      {true, std::nullopt, "Alles gelernt", "Für heute ist nichts mehr fällig."},
      {true, at(0, 14, 5), "Alles gelernt", "Nächste Karte um 14:05."},
      {true, at(1, 14, 5), "Alles gelernt", "Nächste Karte morgen um 14:05."},
      {true, at(3, 14, 5), "Alles gelernt", "Nächste Karte am Freitag um 14:05."},
      {true, at(10, 14, 5), "Alles gelernt", "Nächste Karte am 14. März."},
      {true, kNow.addingSeconds(-3600), "Alles gelernt", "Nächste Karte um 09:00."},
  };
  for (const Case& c : cases) {
    LearnEntry e = entryWith(std::nullopt);
    e.hasCards = c.hasCards;
    e.nextDue = c.nextDue;
    // The done view must read the same in every family, and the tap never starts learning without
    // a card.
    for (const WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                      WidgetFamily::systemLarge}) {
      const auto w = lay(e, family);
      EXPECT_TRUE(hasText(w.root, c.title));
      const Element* message = ui::findText(w.root, c.message);
      ASSERT_NE(message, nullptr) << c.message;
      EXPECT_LE(message->lineCount, 3);
      EXPECT_EQ(w.widgetURL, "velloquin://lernen") << "no start without a card";
    }
  }
}

TEST(LearnWidgetViewDone, CompactSitsLeadingAndLargerSizesCentre) {
  LearnEntry e = entryWith(std::nullopt);
  const auto smallWidget = lay(e, WidgetFamily::systemSmall);
  const Element* smallSeal = ui::findKind(smallWidget.root, ElementKind::symbol);
  const Element* seal = nullptr;
  // Picks the symbol by name because findKind only returns the first symbol, which need not be the
  // seal.
  for (const Element* s : ofKind(smallWidget.root, ElementKind::symbol)) {
    if (s->text == "checkmark.seal") seal = s;
  }
  ASSERT_NE(smallSeal, nullptr);
  ASSERT_NE(seal, nullptr);
  // In the small family the seal starts at the 16-point leading margin rather than being centred.
  EXPECT_EQ(seal->frame.minX(), 16);
  EXPECT_TRUE(seal->accentable);
  EXPECT_EQ(colorOf(*seal), resolved(kLight.ok));

  const auto large = lay(e, WidgetFamily::systemLarge);
  const Element* title = ui::findText(large.root, "Alles gelernt");
  // Centred means the title's midpoint is within half a point of 182, half the 364-point width the
  // large layout gets here.
  EXPECT_NEAR(title->frame.minX() + title->frame.width() / 2, 364.0 / 2, 0.5);
  EXPECT_EQ(title->font->size, 14.5);
}

TEST(LearnWidgetViewButtons, RevealLabelIsWhiteOnAccentInFullColourAndPrimaryWhenTinted) {
  const LearnEntry e = entryWith(qaCard());
  // In accented mode, colours must fall back to primary so the system tint can recolour them.
  for (const WidgetRenderingMode mode : {WidgetRenderingMode::fullColor, WidgetRenderingMode::accented}) {
    const auto w = lay(e, WidgetFamily::systemMedium, ColorScheme::light, mode);
    const Element* reveal = button(w.root, "RevealCardIntent");
    ASSERT_NE(reveal, nullptr);
    const Element* label = ui::findText(*reveal, "Antwort zeigen");
    const auto shapes = ofKind(*reveal, ElementKind::shape);
    ASSERT_EQ(shapes.size(), 1u);
    const ui::Color fill = std::get<ui::Color>(*shapes[0]->shape->fill);
    if (mode == WidgetRenderingMode::fullColor) {
      EXPECT_EQ(std::get<ui::Color>(*label->color), ui::Color::white());
      EXPECT_EQ(fill, kLight.accent);
    } else {
      EXPECT_EQ(std::get<ui::Color>(*label->color), ui::Color::primary());
      // The accented fill is primary at 25% opacity, in place of the accent colour used in full
      // colour.
      EXPECT_EQ(fill, ui::Color::primary().opacity(0.25));
    }
    EXPECT_EQ(label->font->size, 11);
  }
  const auto large = lay(e, WidgetFamily::systemLarge);
  // The reveal label grows from 11 to 12 points in the large family.
  EXPECT_EQ(ui::findText(large.root, "Antwort zeigen")->font->size, 12);
}

TEST(LearnWidgetView, NotConnectedIsCompactOnlyInTheSmallFamily) {
  // A default entry with only its date set stands for an app that has never run. Small shows only
  // a short prompt, medium adds the explanatory line.
  LearnEntry e;
  e.date = kNow;
  const auto smallWidget = lay(e, WidgetFamily::systemSmall);
  EXPECT_TRUE(hasText(smallWidget.root, "Velloquin öffnen"));
  EXPECT_FALSE(hasText(smallWidget.root, "Sobald Velloquin einmal läuft, erscheinen hier deine Daten."));
  const auto medium = lay(e, WidgetFamily::systemMedium);
  EXPECT_TRUE(hasText(medium.root, "Sobald Velloquin einmal läuft, erscheinen hier deine Daten."));
  EXPECT_EQ(medium.widgetURL, "velloquin://lernen");
}

}  // namespace
}  // namespace velloquin::learn
