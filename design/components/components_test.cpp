/*
 * Lays out each small shared component at a widget's top-left with the light palette, then checks
 * the text, symbol, shape and link elements it produces: sizes, colours, fonts and spacing.
 * Further tests check how components truncate, shrink or vanish in tight space. Due labels are
 * compared with DateKit::dueShort for a fixed Friday. Header, icon and more-rows cases probe
 * narrow widths and edge counts.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/date_kit.hpp"
#include "design/components.hpp"
#include "design/components/component_testing.hpp"

namespace velloquin {
namespace {

using namespace component_testing;  // the helpers and ui names every test here uses

// --- Small marks ---

TEST(HairlineTest, HalfAPointOfLineColourAcrossTheWidth) {
  // With zero spacing and a 140-point frame, the hairline stretches to the stack's width at half a
  // point high.
  const auto w = lay(ui::VStack({.spacing = 0}, {Hairline{}}).frame({.width = 140}), {200, 40});
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->frame.size, (ui::Size{140, 0.5}));
  EXPECT_EQ(fillOf(shapes[0]), ui::Paint(kLight.line));
}

TEST(DotTest, CircleOfItsColourAndSize) {
  const auto w = lay(Dot{.color = Color::rgb(0x4A90C8), .size = 3.5}, {40, 40});
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->shape->geometry.kind, ui::ShapeKind::circle);
  EXPECT_EQ(shapes[0]->frame.size, (ui::Size{3.5, 3.5}));
  EXPECT_EQ(fillOf(shapes[0]), ui::Paint(Color::rgb(0x4A90C8)));
}

// 2025-03-07 09:00 UTC, a Friday morning in Berlin (the tests run with TZ=Europe/Berlin).
const foundation::Date kFridayMorning{1741338000};

TEST(DueTextTest, ColourAndWeightFollowTheDistance) {
  struct Case {
    const char* due;
    const char* label;
    Color color;
    Font::Weight weight;
  };
  // Worked example: counted from Friday the 7th, due on the 4th is three days late, so it shows
  // "seit 3 T." in danger. Overdue and today are semibold, while the future is muted medium. The
  // time part of the last due date does not change the label.
  const std::vector<Case> cases = {
      {"2025-03-04", "seit 3 T.", kLight.danger, Font::Weight::semibold},
      {"2025-03-06", "Gestern", kLight.danger, Font::Weight::semibold},
      {"2025-03-07", "Heute", kLight.accent, Font::Weight::semibold},
      {"2025-03-08", "Morgen", kLight.muted, Font::Weight::medium},
      {"2025-03-20T10:00", "20. März", kLight.muted, Font::Weight::medium},
  };
  for (const Case& c : cases) {
    const auto w = lay(DueText{.due = c.due, .now = kFridayMorning, .size = 10}, {200, 40});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), 1u) << c.due;
    // The label must equal DateKit's short text, so DueText adds no wording of its own.
    EXPECT_EQ(texts[0]->text, *DateKit::dueShort(c.due, kFridayMorning)) << c.due;
    EXPECT_EQ(texts[0]->text, c.label) << c.due;
    EXPECT_EQ(texts[0]->color, ui::Paint(c.color)) << c.due;
    EXPECT_EQ(texts[0]->font, Font::system(10, c.weight)) << c.due;
  }
}

TEST(DueTextTest, UnreadableDueDrawsNothingAndTakesNoSpacing) {
  // A missing due, an unreadable due and an empty string all produce an empty view.
  for (const std::optional<std::string>& due :
       {std::optional<std::string>{}, std::optional<std::string>{"bald"}, std::optional<std::string>{""}}) {
    const ui::View view = DueText{.due = due, .now = kFridayMorning, .size = 10};
    EXPECT_TRUE(view.isEmpty());
    const auto w = lay(ui::HStack({.spacing = 5}, {view, ui::Text("Titel")}), {200, 40});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), 1u);
    // The title starts at x 0, so the empty view took no slot and the stack's 5-point spacing was
    // not added.
    EXPECT_DOUBLE_EQ(texts[0]->frame.minX(), 0);
  }
}

TEST(ProjectIconTest, EmojiAndSquareScaleWithTheSize) {
  const auto w = lay(ProjectIcon{.icon = "📚", .size = 40}, {100, 100});
  const auto texts = ofKind(w, ElementKind::text);
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(texts[0]->text, "📚");
  // Worked example: 22.4 is 40 × 0.56 and the corner radius 11.2 is 40 × 0.28, so both follow the
  // size.
  EXPECT_NEAR(texts[0]->font->size, 22.4, 1e-9);
  EXPECT_EQ(texts[0]->frame.center(), (ui::Point{20, 20}));
  EXPECT_EQ(shapes[0]->frame, (ui::Rect{{0, 0}, {40, 40}}));
  EXPECT_EQ(shapes[0]->shape->geometry.kind, ui::ShapeKind::roundedRectangle);
  EXPECT_NEAR(shapes[0]->shape->geometry.cornerRadius, 11.2, 1e-9);
  EXPECT_EQ(shapes[0]->shape->geometry.style, ui::CornerStyle::continuous);
  EXPECT_EQ(fillOf(shapes[0]), ui::Paint(kLight.accent.opacity(0.16)));
}

TEST(ProjectIconTest, MissingIconFallsBackToFolderAndTintsFollowTheMode) {
  const Palette accented = Palette::make(ui::ColorScheme::dark, WidgetRenderingMode::accented);
  struct Case {
    std::optional<std::string> icon;
    std::optional<Color> tint;
    Palette palette;
    Color square;
  };
  // A missing icon and an empty icon both fall back to the folder. A tint replaces the accent in
  // the square at 0.16 opacity. The accented palette uses primary at 0.10.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, kLight, kLight.accent.opacity(0.16)},
      {"", Color::rgb(0x4A90C8), kLight, Color::rgb(0x4A90C8, 0.16)},
      {"", std::nullopt, accented, Color::primary().opacity(0.10)},
  };
  for (const Case& c : cases) {
    const auto w = lay(ProjectIcon{.icon = c.icon, .size = 26, .tint = c.tint}, {100, 100}, c.palette);
    EXPECT_NE(ui::findText(w.root, "📁"), nullptr);
    EXPECT_EQ(fillOf(ofKind(w, ElementKind::shape).at(0)), ui::Paint(c.square));
  }
}

TEST(ProjectIconTest, AnIconWiderThanItsSquareShowsItsFirstCharacter) {
  const struct {
    const char* icon;
    const char* shown;
  } cases[] = {
      {"🎉📚✍️", "🎉"},          // several emoji: the first, never a lone "…"
      {"👩🏽‍🔬🧪", "👩🏽‍🔬"},        // the first with all of its parts
      {"AB", "AB"},              // a short text that fits stays whole
  };
  for (const auto& c : cases) {
    const auto w = lay(ProjectIcon{.icon = c.icon, .size = 26}, {100, 100});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), 1u) << c.icon;
    EXPECT_EQ(texts[0]->text, c.shown);
    // The shown text may be at most half a point wider than the 26-point square.
    EXPECT_LE(texts[0]->frame.width(), 26 + 0.5) << c.icon;
  }
}

TEST(DueTextTest, KeepsItsWholeLabelWhileTheTitleBesideItIsCut) {
  const std::string title = "Ein sehr langer Titel, der neben dem Datum keinen Platz hat";
  const ui::View row =
      ui::HStack({ui::Text(title).lineLimit(1), DueText{.due = "2025-03-04", .now = kFridayMorning, .size = 10}});
  // At 90 points the title is cut with an ellipsis while the due label stays whole.
  const auto w = lay(row.frame({.width = 90}), {200, 40});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  EXPECT_EQ(texts[1]->text, "seit 3 T.");
}

TEST(MoreRowsTest, CountsTheRowsLeftOutInMutedTextAndIsNothingWithoutAny) {
  const struct {
    std::int64_t count;
    bool inApp;
    const char* shown;  // none: nothing drawn
  } cases[] = {
      {0, false, nullptr},
      {-2, true, nullptr},
      {1, false, "+ 1 weitere"},
      {4, true, "+ 4 weitere in Velloquin"},
      {1100, false, "+ 1.100 weitere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const auto w = lay(ui::VStack({.spacing = 6}, {ui::Text("Zeile"), MoreRows{.count = c.count, .inApp = c.inApp}}),
                       {200, 60});
    const auto texts = ofKind(w, ElementKind::text);
    if (!c.shown) {
      // Only the "Zeile" text is present, so there is no caption to inspect.
      ASSERT_EQ(texts.size(), 1u);
      continue;
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->text, c.shown);
    EXPECT_EQ(texts[1]->font, Font::system(10, Font::Weight::medium));
    EXPECT_EQ(texts[1]->color, ui::Paint(kLight.muted));
    // The 6-point gap equals the stack spacing, so the caption adds no vertical padding of its
    // own.
    EXPECT_NEAR(texts[1]->frame.minY() - texts[0]->frame.maxY(), 6, 1e-9);
  }
}

// --- Header and link ---

TEST(WidgetHeaderTest, AccentSymbolAndTitleWithTrailingPartsAtTheRight) {
  const std::string title = "Ein Titel, der für diese Kopfzeile viel zu lang geraten ist";
  // The title is far longer than 150 points allow, so it is forced onto one line and cut.
  const auto w = lay(WidgetHeader{.symbol = "checklist",
                                  .title = title,
                                  .trailing = ui::Group({Pill{.text = "2 fällig"}, CountPill{.value = 7}})}
                         .body()
                         .frame({.width = 150}),
                     {200, 40});
  const auto symbols = ofKind(w, ElementKind::symbol);
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(symbols.size(), 1u);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(symbols[0]->font, Font::system(10.5, Font::Weight::semibold));
  EXPECT_EQ(symbols[0]->color, ui::Paint(kLight.accent));
  EXPECT_TRUE(symbols[0]->accentable);
  EXPECT_EQ(texts[0]->font, Font::system(11, Font::Weight::semibold));
  EXPECT_EQ(texts[0]->color, ui::Paint(kLight.accent));
  EXPECT_TRUE(texts[0]->accentable);
  EXPECT_EQ(texts[0]->lineCount, 1);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  // A 5-point gap separates the symbol from the title.
  EXPECT_NEAR(texts[0]->frame.minX() - symbols[0]->frame.maxX(), 5, 1e-9);
  EXPECT_EQ(texts[2]->text, "7");
  // The count inside its pill is not marked accentable, unlike the header's symbol and title.
  EXPECT_FALSE(texts[2]->accentable);
  // The count's capsule ends the row; at least 4 points of spacer before the pills.
  EXPECT_NEAR(ofKind(w, ElementKind::shape).back()->frame.maxX(), 150, 1e-9);
  EXPECT_GE(ofKind(w, ElementKind::shape).front()->frame.minX() - texts[0]->frame.maxX(), 4 + 5 + 5 - 1e-9);
}

TEST(WidgetHeaderTest, AOneWordTitleShrinksALittleBeforeItIsCut) {
  // Full size is 11. At 110 points the single word shrinks somewhere between 8.8 (0.8 × 11) and
  // 10.9 and stays whole. At 60 points it bottoms out at 8.8 and is cut.
  const struct {
    const char* title;
    double width;
    bool whole;
    double smallest, largest;  // the title's font size
  } cases[] = {
      {"Datenschutzrecht", 200, true, 11, 11},
      {"Datenschutzrecht", 110, true, 8.8, 10.9},
      {"Datenschutzrecht", 60, false, 8.8, 8.8},
      {"Recht und Daten", 90, false, 11, 11},  // more than one word: cut at full size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} in {}", c.title, c.width));
    const auto w = lay(WidgetHeader{.symbol = "rectangle.on.rectangle.angled", .title = c.title}.body().frame(
                           {.width = c.width}),
                       {240, 40});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text == c.title, c.whole) << texts[0]->text;
    if (!c.whole) {
      EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
    }
    EXPECT_GE(texts[0]->font->size, c.smallest - 1e-9);
    EXPECT_LE(texts[0]->font->size, c.largest + 1e-9);
    // However the title is handled, it never extends past its frame.
    EXPECT_LE(texts[0]->frame.maxX(), c.width + 1e-9);
  }
}

TEST(AddLinkTest, PlusInASoftCircleThatOpensTheURL) {
  const auto w = lay(AddLink{.url = "velloquin://aufgabe?neu=1"}, {100, 100});
  const auto links = ofKind(w, ElementKind::link);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->link, "velloquin://aufgabe?neu=1");
  // The link covers exactly the 18-point circle at the origin, and the plus is centred at (9, 9).
  EXPECT_EQ(links[0]->frame, (ui::Rect{{0, 0}, {18, 18}}));
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->shape->geometry.kind, ui::ShapeKind::circle);
  EXPECT_EQ(fillOf(shapes[0]), ui::Paint(kLight.accentSoft));
  const auto symbols = ofKind(w, ElementKind::symbol);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]->text, "plus");
  EXPECT_EQ(symbols[0]->font, Font::system(9.5, Font::Weight::bold));
  EXPECT_EQ(symbols[0]->color, ui::Paint(kLight.accent));
  EXPECT_EQ(symbols[0]->frame.center(), (ui::Point{9, 9}));
}

TEST(NumericTransitionTest, MarksTheFigure) {
  // Only the wrapped figure is marked for the numeric transition, not its neighbour.
  const auto w = lay(ui::HStack({numericTransition(ui::Text("12")), ui::Text("offen")}), {200, 40});
  EXPECT_TRUE(ui::findText(w.root, "12")->numericTextTransition);
  EXPECT_FALSE(ui::findText(w.root, "offen")->numericTextTransition);
}

TEST(ComponentsTest, FixedSymbolsAreKnownToTheSymbolTable) {
  const auto w = lay(ui::VStack({AddLink{.url = "velloquin://notiz"}, CheckCircle{.done = true, .size = 15},
                                 NotConnected{.compact = true}}),
                     {364, 382});
  const auto symbols = ofKind(w, ElementKind::symbol);
  ASSERT_EQ(symbols.size(), 3u);
  // Every fixed symbol name must resolve to a glyph; a name missing from the table would leave
  // glyph empty.
  for (const Element* symbol : symbols) EXPECT_TRUE(symbol->glyph.has_value()) << symbol->text;
}

}  // namespace
}  // namespace velloquin
