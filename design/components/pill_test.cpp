/*
 * Tests CountPill and Pill by laying them out through the shared testing helpers and checking the
 * drawn texts and capsules. The checks cover digit formatting, truncation beside a long title,
 * padding-derived capsule sizes, and tint fallback to the light palette's muted colour.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "design/components.hpp"
#include "design/components/component_testing.hpp"

namespace velloquin {
namespace {

using namespace component_testing;  // the helpers and ui names every test here uses

// --- Pills ---

TEST(CountPillTest, ShowsPlainDigits) {
  // Cases cover zero, large numbers shown without grouping separators, and a negative sign.
  for (auto [value, shown] : std::vector<std::pair<std::int64_t, std::string>>{
           {0, "0"}, {1234, "1234"}, {1234567, "1234567"}, {-5, "-5"}}) {
    const auto w = lay(CountPill{.value = value}, {200, 40});
    ASSERT_NE(ui::findText(w.root, shown), nullptr) << shown;
  }
}

TEST(CountPillTest, KeepsItsWidthWhileTheTitleBesideItIsCut) {
  const std::string title = "Ein sehr langer Titel, der neben der Zahl keinen Platz hat";
  const ui::View row = ui::HStack({ui::Text(title), ui::Spacer(4), CountPill{.value = 1234}});
  // At 90 points the row cannot fit the title, so the title is truncated while the pill keeps its
  // ideal width.
  const auto w = lay(row.frame({.width = 90}), {200, 40});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0]->text, title);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  EXPECT_EQ(texts[1]->text, "1234");
  EXPECT_EQ(texts[1]->lineCount, 1);

  // The count's capsule is its text plus 6 on each side and 1.5 above and below.
  const auto shapes = ofKind(w, ElementKind::shape);
  // Only the pill draws a shape, so the single capsule is its background.
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NEAR(shapes[0]->frame.width(), texts[1]->frame.width() + 12, 1e-9);
  EXPECT_NEAR(shapes[0]->frame.height(), texts[1]->frame.height() + 3, 1e-9);
  // The capsule's right edge sits at the row's trailing edge of 90, so the pill was not squeezed.
  EXPECT_NEAR(shapes[0]->frame.maxX(), 90, 1e-9);
}

TEST(CountPillTest, TintsTextAndCapsule) {
  struct Case {
    std::optional<Color> tint;
    Color expected;
  };
  // With no tint the pill falls back to muted; an explicit accent is used as given.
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
    // The capsule fill is the text colour at 0.13 opacity.
    EXPECT_EQ(fillOf(capsule[0]), ui::Paint(c.expected.opacity(0.13)));
  }
}

TEST(PillTest, LongTextIsCutToOneLine) {
  const std::string text = "ein sehr langer Hinweis, der nicht in die Pille passt";
  // An 80-point frame, of which the padding takes 12.
  const auto w = lay(Pill{.text = text}.body().frame({.width = 80}), {200, 60});
  const auto texts = ofKind(w, ElementKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->lineCount, 1);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  // Leaves at most 68 points for the text.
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
  // The 2 points above and below make the capsule the text's height plus 4.
  EXPECT_NEAR(capsule[0]->frame.height(), texts[0]->frame.height() + 4, 1e-9);
}

}  // namespace
}  // namespace velloquin
