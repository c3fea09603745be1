/*
 * Tests ProgressRing and ProgressBar by laying them out at fixed sizes and inspecting their
 * shapes. The ring tests check the track, the clamped arc trim, stroke styles and the -90
 * rotation. The bar tests check fill widths, including the height floor, and that the bar takes
 * its offered width and only its own height.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "design/components.hpp"
#include "design/components/component_testing.hpp"

namespace velloquin {
namespace {

using namespace component_testing;  // the helpers and ui names every test here uses

// --- Progress ---

TEST(ProgressRingTest, ArcLengthFollowsTheValue) {
  struct Case {
    std::optional<double> value;
    std::optional<double> arcEnd;  // none: track alone
  };
  // Values below kMinimumArc rise to it and values above 1 clamp to a full ring. None, zero,
  // negatives and NaN draw only the track.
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
    // A track alone is one shape; with an arc there are two, with the track first.
    ASSERT_EQ(shapes.size(), c.arcEnd ? 2u : 1u) << label;
    EXPECT_EQ(strokeOf(shapes[0]), ui::Paint(kLight.line)) << label;
    EXPECT_EQ(shapes[0]->shape->strokeStyle, (ui::StrokeStyle{5, ui::LineCap::butt})) << label;
    // The track fills the whole 44-point frame.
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
  // Only the arc is rotated, and only by -90 degrees.
  const auto rotated = ui::findAll(w.root, [](const Element& e) { return e.rotationDegrees != 0; });
  ASSERT_EQ(rotated.size(), 1u);
  EXPECT_DOUBLE_EQ(rotated[0]->rotationDegrees, -90);
  // The shape inside the rotated element is the arc, stroked with the given ok tint.
  const auto arcs = ui::findAll(*rotated[0], [](const Element& e) { return e.shape.has_value(); });
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(strokeOf(arcs[0]), ui::Paint(kLight.ok));
}

TEST(ProgressBarTest, FillWidthAtSixtyPointsWide) {
  struct Case {
    std::optional<double> value;
    std::optional<double> fillWidth;  // none: track alone
  };
  // At 60 points wide: 0.05 gives 3, raised to the height of 6; 0.5 gives 30; 1.0 and 1.2 fill all
  // 60.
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
    // The track spans the full 60 by 6.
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
  // The bar has no frame of its own here; it takes the column's 120-point width and its own
  // 4-point height.
  const ui::View column = ui::VStack({.spacing = 0}, {ProgressBar{.value = 0.25, .tint = kLight.ok, .height = 4},
                                                      ui::Text("unter dem Balken")});
  const auto w = lay(column.frame({.width = 120}), {200, 100});
  const auto shapes = ofKind(w, ElementKind::shape);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->frame.size, (ui::Size{120, 4}));
  // 0.25 of 120 is 30.
  EXPECT_DOUBLE_EQ(shapes[1]->frame.width(), 30);
  EXPECT_EQ(fillOf(shapes[1]), ui::Paint(kLight.ok));
  // The text starts at y 4, directly under the bar, so the bar claims only its own height.
  EXPECT_DOUBLE_EQ(ui::findText(w.root, "unter dem Balken")->frame.minY(), 4);
}

}  // namespace
}  // namespace velloquin
