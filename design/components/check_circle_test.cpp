/*
 * Lays out CheckCircle at a widget's top-left with the shared test helpers and reads back its
 * shapes and symbols. An open circle must draw a single outline in the ring or faint colour. A
 * done circle must draw an ok outline, a filled disc and a centred half-size checkmark, in both
 * full-colour and accented palettes.
 */
#include <gtest/gtest.h>

#include "design/components.hpp"
#include "design/components/component_testing.hpp"

namespace velloquin {
namespace {

using namespace component_testing;  // the helpers and ui names every test here uses

// --- Check circle ---

TEST(CheckCircleTest, OpenShowsOnlyAnOutline) {
  struct Case {
    std::optional<Color> ring;
    Color expected;
  };
  // With no ring the outline falls back to faint; a given ring colour is used as is.
  for (const Case& c : std::vector<Case>{{std::nullopt, kLight.faint}, {kLight.danger, kLight.danger}}) {
    const auto w = lay(CheckCircle{.done = false, .size = 15, .ring = c.ring}, {100, 100});
    const auto shapes = ofKind(w, ElementKind::shape);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(ofKind(w, ElementKind::symbol).empty());
    EXPECT_EQ(shapes[0]->shape->geometry.kind, ui::ShapeKind::circle);
    EXPECT_EQ(strokeOf(shapes[0]), ui::Paint(c.expected));
    // strokeInside reflects strokeBorder: the outline stays within the 15-point frame.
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
  // In the accented palette the checkmark is primary rather than white.
  for (const Case& c : std::vector<Case>{{kLight, Color::white()}, {accented, Color::primary()}}) {
    // A ring colour does not matter once done.
    const auto w = lay(CheckCircle{.done = true, .size = 24, .ring = c.palette.danger}, {100, 100},
                       c.palette);
    const auto shapes = ofKind(w, ElementKind::shape);
    // Shapes come in ZStack order, outline first and then the disc.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(strokeOf(shapes[0]), ui::Paint(c.palette.ok));
    // Tinted, the disc is a wash of the ink, so the tick on it still reads.
    EXPECT_EQ(fillOf(shapes[1]), ui::Paint(c.palette.solidFill(c.palette.ok)));
    const auto marks = ofKind(w, ElementKind::symbol);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->text, "checkmark");
    // Worked example: 24 × 0.5 gives a 12-point font. (12, 12) is the middle of the 24-point frame
    // laid out at the origin.
    EXPECT_EQ(marks[0]->font, Font::system(12, Font::Weight::heavy));
    EXPECT_EQ(marks[0]->color, ui::Paint(c.mark));
    EXPECT_EQ(marks[0]->frame.center(), (ui::Point{12, 12}));
  }
}

}  // namespace
}  // namespace velloquin
