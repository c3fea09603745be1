#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "data/date_kit.hpp"
#include "data/shared_store.hpp"
#include "design/components.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin {
namespace {

using ui::Color;
using ui::Element;
using ui::ElementKind;
using ui::Font;
using ui::WidgetRenderingMode;

const Palette kLight = Palette::make(ui::ColorScheme::light, WidgetRenderingMode::fullColor);

/// Lays `view` out at the top-left of a widget of `size`, with `p` in the environment.
ui::LaidOutWidget lay(const ui::View& view, ui::Size size, const Palette& p = kLight) {
  ui::RenderOptions o;
  o.size = size;
  o.renderingMode = p.fullColor ? WidgetRenderingMode::fullColor : WidgetRenderingMode::accented;
  o.colorScheme = p.isDark ? ui::ColorScheme::dark : ui::ColorScheme::light;
  const ui::View placed = view.frame({.maxWidth = ui::infinity,
                                      .maxHeight = ui::infinity,
                                      .alignment = ui::Alignment::topLeading})
                              .environment<PaletteKey>(p);
  return ui::layoutWidget(placed, o);
}

std::vector<const Element*> ofKind(const ui::LaidOutWidget& w, ElementKind kind) {
  return ui::findAll(w.root, [kind](const Element& e) { return e.kind == kind; });
}

std::optional<ui::Paint> fillOf(const Element* e) { return e->shape ? e->shape->fill : std::nullopt; }
std::optional<ui::Paint> strokeOf(const Element* e) {
  return e->shape ? e->shape->stroke : std::nullopt;
}

// --- Pills ---

TEST(CountPillTest, ShowsPlainDigits) {
  for (auto [value, shown] : std::vector<std::pair<std::int64_t, std::string>>{
           {0, "0"}, {1234, "1234"}, {1234567, "1234567"}, {-5, "-5"}}) {
    const auto w = lay(CountPill{.value = value}, {200, 40});
    ASSERT_NE(ui::findText(w.root, shown), nullptr) << shown;
  }
}

TEST(CountPillTest, KeepsItsWidthWhileTheTitleBesideItIsCut) {
  const std::string title = "Ein sehr langer Titel, der neben der Zahl keinen Platz hat";
  const ui::View row = ui::HStack({ui::Text(title), ui::Spacer(4), CountPill{.value = 1234}});
  const auto w = lay(row.frame({.width = 90}), {200, 40});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0]->text, title);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  EXPECT_EQ(texts[1]->text, "1234");
  EXPECT_EQ(texts[1]->lineCount, 1);

  // The count's capsule is its text plus 6 on each side and 1.5 above and below.
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NEAR(shapes[0]->frame.width(), texts[1]->frame.width() + 12, 1e-9);
  EXPECT_NEAR(shapes[0]->frame.height(), texts[1]->frame.height() + 3, 1e-9);
  EXPECT_NEAR(shapes[0]->frame.maxX(), 90, 1e-9);
}

TEST(CountPillTest, TintsTextAndCapsule) {
  struct Case {
    std::optional<Color> tint;
    Color expected;
  };
  for (const Case& c : std::vector<Case>{{std::nullopt, kLight.muted}, {kLight.accent, kLight.accent}}) {
    const auto w = lay(CountPill{.value = 3, .tint = c.tint}, {100, 40});
    const auto text = ofKind(w, ElementKind::text);
    const auto capsule = ofKind(w, ElementKind::shape);
    ASSERT_EQ(text.size(), 1u);
    ASSERT_EQ(capsule.size(), 1u);
    EXPECT_EQ(text[0]->color, ui::Paint(c.expected));
    EXPECT_EQ(text[0]->font, Font::system(10.5, Font::Weight::semibold, Font::Design::rounded)
                                 .monospacedDigit());
    EXPECT_EQ(capsule[0]->shape->geometry.kind, ui::ShapeKind::capsule);
    EXPECT_EQ(fillOf(capsule[0]), ui::Paint(c.expected.opacity(0.13)));
  }
}

TEST(PillTest, LongTextIsCutToOneLine) {
  const std::string text = "ein sehr langer Hinweis, der nicht in die Pille passt";
  const auto w = lay(Pill{.text = text}.body().frame({.width = 80}), {200, 60});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->lineCount, 1);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  EXPECT_LE(texts[0]->frame.width(), 80 - 12);
}

TEST(PillTest, ShowsTextVerbatimInMutedWithoutTint) {
  // A placeholder in the text is not a format: it is shown as given.
  const auto w = lay(Pill{.text = "%lld fällig"}, {200, 40});
  const auto texts = ofKind(w, ElementKind::text);
  const auto capsule = ofKind(w, ElementKind::shape);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(capsule.size(), 1u);
  EXPECT_EQ(texts[0]->text, "%lld fällig");
  EXPECT_EQ(texts[0]->color, ui::Paint(kLight.muted));
  EXPECT_EQ(fillOf(capsule[0]), ui::Paint(kLight.muted.opacity(0.12)));
  EXPECT_NEAR(capsule[0]->frame.height(), texts[0]->frame.height() + 4, 1e-9);
}

// --- Check circle ---

TEST(CheckCircleTest, OpenShowsOnlyAnOutline) {
  struct Case {
    std::optional<Color> ring;
    Color expected;
  };
  for (const Case& c : std::vector<Case>{{std::nullopt, kLight.faint}, {kLight.danger, kLight.danger}}) {
    const auto w = lay(CheckCircle{.done = false, .size = 15, .ring = c.ring}, {100, 100});
    const auto shapes = ofKind(w, ElementKind::shape);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(ofKind(w, ElementKind::symbol).empty());
    EXPECT_EQ(shapes[0]->shape->geometry.kind, ui::ShapeKind::circle);
    EXPECT_EQ(strokeOf(shapes[0]), ui::Paint(c.expected));
    EXPECT_TRUE(shapes[0]->shape->strokeInside);
    EXPECT_DOUBLE_EQ(shapes[0]->shape->strokeStyle.lineWidth, 1.4);
    EXPECT_EQ(shapes[0]->frame, (ui::Rect{{0, 0}, {15, 15}}));
  }
}

TEST(CheckCircleTest, DoneShowsFilledCircleWithHalfSizeCheckmark) {
  struct Case {
    Palette palette;
    Color mark;
  };
  const Palette accented = Palette::make(ui::ColorScheme::light, WidgetRenderingMode::accented);
  for (const Case& c : std::vector<Case>{{kLight, Color::white()}, {accented, Color::primary()}}) {
    // A ring colour does not matter once done.
    const auto w = lay(CheckCircle{.done = true, .size = 24, .ring = c.palette.danger}, {100, 100},
                       c.palette);
    const auto shapes = ofKind(w, ElementKind::shape);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(strokeOf(shapes[0]), ui::Paint(c.palette.ok));
    // Tinted, the disc is a wash of the ink, so the tick on it still reads.
    EXPECT_EQ(fillOf(shapes[1]), ui::Paint(c.palette.solidFill(c.palette.ok)));
    const auto marks = ofKind(w, ElementKind::symbol);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->text, "checkmark");
    EXPECT_EQ(marks[0]->font, Font::system(12, Font::Weight::heavy));
    EXPECT_EQ(marks[0]->color, ui::Paint(c.mark));
    EXPECT_EQ(marks[0]->frame.center(), (ui::Point{12, 12}));
  }
}

// --- Progress ---

TEST(ProgressRingTest, ArcLengthFollowsTheValue) {
  struct Case {
    std::optional<double> value;
    std::optional<double> arcEnd;  // none: track alone
  };
  const std::vector<Case> cases = {
      {0.001, 0.015}, {0.015, 0.015}, {0.4, 0.4}, {1.0, 1.0}, {1.7, 1.0},
      {std::nullopt, std::nullopt}, {0.0, std::nullopt}, {-0.2, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string label = c.value ? std::to_string(*c.value) : "none";
    const auto w = lay(ProgressRing{.value = c.value, .lineWidth = 5, .tint = std::nullopt,
                                    .center = ui::Text("42%")}
                           .body()
                           .frame(44, 44),
                       {100, 100});
    const auto shapes = ofKind(w, ElementKind::shape);
    ASSERT_EQ(shapes.size(), c.arcEnd ? 2u : 1u) << label;
    EXPECT_EQ(strokeOf(shapes[0]), ui::Paint(kLight.line)) << label;
    EXPECT_EQ(shapes[0]->shape->strokeStyle, (ui::StrokeStyle{5, ui::LineCap::butt})) << label;
    EXPECT_EQ(shapes[0]->frame, (ui::Rect{{0, 0}, {44, 44}})) << label;
    EXPECT_NE(ui::findText(w.root, "42%"), nullptr) << label;
    if (!c.arcEnd) continue;
    const Element* arc = shapes[1];
    EXPECT_DOUBLE_EQ(arc->shape->trimFrom, 0) << label;
    EXPECT_DOUBLE_EQ(arc->shape->trimTo, *c.arcEnd) << label;
    EXPECT_EQ(strokeOf(arc), ui::Paint(kLight.accent)) << label;
    EXPECT_EQ(arc->shape->strokeStyle, (ui::StrokeStyle{5, ui::LineCap::round})) << label;
    EXPECT_TRUE(arc->accentable) << label;
  }
}

TEST(ProgressRingTest, ArcStartsAtTheTop) {
  const auto w = lay(ProgressRing{.value = 0.5, .lineWidth = 4, .tint = kLight.ok}.body().frame(40, 40),
                     {100, 100});
  const auto rotated = ui::findAll(w.root, [](const Element& e) { return e.rotationDegrees != 0; });
  ASSERT_EQ(rotated.size(), 1u);
  EXPECT_DOUBLE_EQ(rotated[0]->rotationDegrees, -90);
  const auto arcs = ui::findAll(*rotated[0], [](const Element& e) { return e.shape.has_value(); });
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(strokeOf(arcs[0]), ui::Paint(kLight.ok));
}

TEST(ProgressBarTest, FillWidthAtSixtyPointsWide) {
  struct Case {
    std::optional<double> value;
    std::optional<double> fillWidth;  // none: track alone
  };
  const std::vector<Case> cases = {
      {0.05, 6}, {0.5, 30}, {1.0, 60}, {1.2, 60}, {0.0, std::nullopt}, {-1.0, std::nullopt},
      {std::nullopt, std::nullopt}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string label = c.value ? std::to_string(*c.value) : "none";
    const auto w = lay(ProgressBar{.value = c.value, .height = 6}.body().frame({.width = 60}),
                       {200, 40});
    const auto shapes = ofKind(w, ElementKind::shape);
    ASSERT_EQ(shapes.size(), c.fillWidth ? 2u : 1u) << label;
    EXPECT_EQ(shapes[0]->frame, (ui::Rect{{0, 0}, {60, 6}})) << label;
    EXPECT_EQ(fillOf(shapes[0]), ui::Paint(kLight.line)) << label;
    if (!c.fillWidth) continue;
    EXPECT_EQ(shapes[1]->frame, (ui::Rect{{0, 0}, {*c.fillWidth, 6}})) << label;
    EXPECT_EQ(shapes[1]->shape->geometry.kind, ui::ShapeKind::capsule) << label;
    EXPECT_EQ(fillOf(shapes[1]), ui::Paint(kLight.accent)) << label;
    EXPECT_TRUE(shapes[1]->accentable) << label;
  }
}

TEST(ProgressBarTest, TakesTheOfferedWidthAndItsOwnHeight) {
  const ui::View column = ui::VStack({.spacing = 0}, {ProgressBar{.value = 0.25, .tint = kLight.ok, .height = 4},
                                                      ui::Text("unter dem Balken")});
  const auto w = lay(column.frame({.width = 120}), {200, 100});
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->frame.size, (ui::Size{120, 4}));
  EXPECT_DOUBLE_EQ(shapes[1]->frame.width(), 30);
  EXPECT_EQ(fillOf(shapes[1]), ui::Paint(kLight.ok));
  EXPECT_DOUBLE_EQ(ui::findText(w.root, "unter dem Balken")->frame.minY(), 4);
}

// --- Empty states ---

struct EmptyStateSizes {
  bool compact;
  double symbol, title, message, spacing;
};

TEST(EmptyStateTest, CompactShrinksTypeAndSpacing) {
  for (const EmptyStateSizes& s : {EmptyStateSizes{false, 22, 14, 11, 6}, EmptyStateSizes{true, 18, 12.5, 10, 4}}) {
    const auto w = lay(EmptyState{.symbol = "calendar", .title = "Keine Termine",
                                  .message = "In den nächsten 30 Tagen steht nichts an.",
                                  .compact = s.compact},
                       {300, 200});
    const auto symbols = ofKind(w, ElementKind::symbol);
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(symbols.size(), 1u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(symbols[0]->font, Font::system(s.symbol));
    EXPECT_EQ(symbols[0]->color, ui::Paint(kLight.accent.opacity(0.85)));
    EXPECT_TRUE(symbols[0]->accentable);
    EXPECT_EQ(texts[0]->font, Font::system(s.title, Font::Weight::semibold, Font::Design::serif));
    EXPECT_FALSE(texts[0]->color.has_value() && *texts[0]->color == ui::Paint(kLight.muted));
    EXPECT_EQ(texts[1]->font, Font::system(s.message));
    EXPECT_EQ(texts[1]->color, ui::Paint(kLight.muted));
    EXPECT_NEAR(texts[0]->frame.minY() - symbols[0]->frame.maxY(), s.spacing, 1e-9);
    EXPECT_NEAR(texts[1]->frame.minY() - texts[0]->frame.maxY(), s.spacing, 1e-9);
    // Centred in all the room it is given.
    const double top = symbols[0]->frame.minY();
    const double bottom = texts[1]->frame.maxY();
    EXPECT_NEAR(top, 200 - bottom, 0.5);
    EXPECT_NEAR(texts[0]->frame.center().x, 150, 0.5);
  }
}

TEST(EmptyStateTest, WithoutMessageDrawsSymbolAndTitleOnly) {
  const auto w = lay(EmptyState{.symbol = "sun.max", .title = "Mein Tag", .compact = true}, {170, 170});
  EXPECT_EQ(ofKind(w, ElementKind::symbol).size(), 1u);
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Mein Tag");
}

TEST(EmptyStateTest, TitleWrapsToTwoLinesAndMessageToThree) {
  const std::string words = "Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort Wort";
  const auto w = lay(EmptyState{.symbol = "folder", .title = words, .message = words}.body().frame(
                         {.width = 60}),
                     {200, 400});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->lineCount, 2);
  EXPECT_EQ(texts[1]->lineCount, 3);
  EXPECT_THAT(texts[1]->text, ::testing::EndsWith("…"));
}

class NotConnectedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::temp_directory_path() /
            ("velloquin-design-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base_);
    ::setenv("XDG_DATA_HOME", (base_ / "ein-recht-langer-ordnername-fuer-die-diagnose").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  std::filesystem::path base_;
};

TEST_F(NotConnectedTest, CompactDropsTheMessageAndAllowsFourDiagnosisLines) {
  struct Case {
    bool compact;
    std::size_t texts;
    int diagnosisLines;
  };
  for (const Case& c : {Case{false, 3, 3}, Case{true, 2, 4}}) {
    const auto w = lay(NotConnected{.compact = c.compact}.body().frame({.width = 70}), {200, 400});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), c.texts) << c.compact;
    EXPECT_EQ(texts[0]->text, "Velloquin öffnen");
    if (!c.compact) {
      EXPECT_THAT(texts[1]->text, ::testing::StartsWith("Sobald Velloquin einmal"));
    }
    const Element* diagnosis = texts.back();
    EXPECT_EQ(diagnosis->lineCount, c.diagnosisLines) << c.compact;
    EXPECT_THAT(diagnosis->text, ::testing::EndsWith("…")) << c.compact;
    EXPECT_EQ(diagnosis->color, ui::Paint(kLight.faint));
    // Shrunk as far as allowed before it was cut.
    EXPECT_NEAR(diagnosis->font->size, 8.5 * 0.8, 1e-6) << c.compact;
    EXPECT_EQ(ofKind(w, ElementKind::symbol).at(0)->text, "books.vertical");
  }
}

TEST_F(NotConnectedTest, DiagnosisIsAskedAtEveryLayout) {
  const ui::View view = NotConnected{.compact = false};
  const auto before = lay(view, {364, 382});
  EXPECT_NE(ui::findText(before.root, SharedStore::diagnose()), nullptr);

  // The same view value, laid out again once the store looks different.
  const std::filesystem::path folder = base_ / "data" / "group-containers" / "group.velloquin" / "Widgets";
  std::filesystem::create_directories(folder);
  ::setenv("XDG_DATA_HOME", (base_ / "data").c_str(), 1);
  const std::string now = SharedStore::diagnose();
  const auto after = lay(view, {364, 382});
  EXPECT_NE(ui::findText(after.root, now), nullptr);
  EXPECT_EQ(ui::findText(after.root, ofKind(before, ElementKind::text).back()->text), nullptr);
}

// --- Small marks ---

TEST(HairlineTest, HalfAPointOfLineColourAcrossTheWidth) {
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
    EXPECT_EQ(texts[0]->text, *DateKit::dueShort(c.due, kFridayMorning)) << c.due;
    EXPECT_EQ(texts[0]->text, c.label) << c.due;
    EXPECT_EQ(texts[0]->color, ui::Paint(c.color)) << c.due;
    EXPECT_EQ(texts[0]->font, Font::system(10, c.weight)) << c.due;
  }
}

TEST(DueTextTest, UnreadableDueDrawsNothingAndTakesNoSpacing) {
  for (const std::optional<std::string>& due :
       {std::optional<std::string>{}, std::optional<std::string>{"bald"}, std::optional<std::string>{""}}) {
    const ui::View view = DueText{.due = due, .now = kFridayMorning, .size = 10};
    EXPECT_TRUE(view.isEmpty());
    const auto w = lay(ui::HStack({.spacing = 5}, {view, ui::Text("Titel")}), {200, 40});
    const auto texts = ofKind(w, ElementKind::text);
    ASSERT_EQ(texts.size(), 1u);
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
    EXPECT_LE(texts[0]->frame.width(), 26 + 0.5) << c.icon;
  }
}

TEST(DueTextTest, KeepsItsWholeLabelWhileTheTitleBesideItIsCut) {
  const std::string title = "Ein sehr langer Titel, der neben dem Datum keinen Platz hat";
  const ui::View row =
      ui::HStack({ui::Text(title).lineLimit(1), DueText{.due = "2025-03-04", .now = kFridayMorning, .size = 10}});
  const auto w = lay(row.frame({.width = 90}), {200, 40});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  EXPECT_EQ(texts[1]->text, "seit 3 T.");
}

// --- Header and link ---

TEST(WidgetHeaderTest, AccentSymbolAndTitleWithTrailingPartsAtTheRight) {
  const std::string title = "Ein Titel, der für diese Kopfzeile viel zu lang geraten ist";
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
  EXPECT_NEAR(texts[0]->frame.minX() - symbols[0]->frame.maxX(), 5, 1e-9);
  EXPECT_EQ(texts[2]->text, "7");
  EXPECT_FALSE(texts[2]->accentable);
  // The count's capsule ends the row; at least 4 points of spacer before the pills.
  EXPECT_NEAR(ofKind(w, ElementKind::shape).back()->frame.maxX(), 150, 1e-9);
  EXPECT_GE(ofKind(w, ElementKind::shape).front()->frame.minX() - texts[0]->frame.maxX(), 4 + 5 + 5 - 1e-9);
}

TEST(AddLinkTest, PlusInASoftCircleThatOpensTheURL) {
  const auto w = lay(AddLink{.url = "velloquin://aufgabe?neu=1"}, {100, 100});
  const auto links = ofKind(w, ElementKind::link);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->link, "velloquin://aufgabe?neu=1");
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
  for (const Element* symbol : symbols) EXPECT_TRUE(symbol->glyph.has_value()) << symbol->text;
}

}  // namespace
}  // namespace velloquin
