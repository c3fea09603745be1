/*
 * Checks frame, padding, decoration, offset, fixed-size, shape and geometry-reader layout by
 * laying small views out in a widget of a given size and comparing the frames of elements found by
 * kind or by text. The flexible-length rules are checked directly on `flexibleLength` against a
 * table of cases. Several tests wrap the view in an unbounded top-leading flexible frame so that
 * its content sits at the widget's origin.
 */
#include <gtest/gtest.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/layout/frame.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

// Lays `v` out in a widget of exactly `size`, with every other render option left at its default.
LaidOutWidget lay(const View& v, Size size) {
  RenderOptions o;
  o.size = size;
  return layoutWidget(v, o);
}

// Returns the one shape element of the laid-out tree; the count check records a failure when there
// are none or several.
const Element& onlyShape(const LaidOutWidget& w) {
  auto all = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::shape; });
  EXPECT_EQ(all.size(), 1u);
  return *all.front();
}

View block() { return Rectangle().fill(Color::black()); }

TEST(FrameLayout, FixedFramePlacesChildByAlignment) {
  // A 20x10 block in a 100x50 frame at the top-leading corner of a 300x300 widget.
  auto framed = block().frame(20, 10).frame(100, 50, Alignment::bottomTrailing);
  auto w = lay(framed.frame({.maxWidth = infinity, .maxHeight = infinity,
                             .alignment = Alignment::topLeading}),
               {300, 300});
  // The unbounded outer frame pins the 100x50 frame at the origin; bottom-trailing inside it gives
  // x = 100 − 20 = 80 and y = 50 − 10 = 40.
  EXPECT_EQ(onlyShape(w).frame, (Rect{{80, 40}, {20, 10}}));
}

TEST(FrameLayout, UnsetDimensionOfAFixedFrameTakesTheChilds) {
  auto w = lay(Text(std::string("abc")).frame({.width = 140, .alignment = Alignment::leading}),
               {300, 300});
  const Element* t = findText(w.root, "abc");
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->frame.minX(), 80);  // 140-wide frame centred in 300
  // Height is unset, so the frame passes the 300 through and reports the text's own height.
  EXPECT_LT(t->frame.height(), 30);
}

TEST(FrameLayout, InfiniteMaxWidthFillsTheOfferAndPinsContent) {
  auto w = lay(block().frame(30, 10).frame({.maxWidth = infinity, .alignment = Alignment::leading}),
               {200, 100});
  // The frame reports the whole 200 offered, so leading puts the 30-wide block at x = 0, and
  // trailing below puts it at 200 − 30 = 170.
  EXPECT_DOUBLE_EQ(onlyShape(w).frame.minX(), 0);
  auto trailing = lay(
      block().frame(30, 10).frame({.maxWidth = infinity, .alignment = Alignment::trailing}),
      {200, 100});
  EXPECT_DOUBLE_EQ(onlyShape(trailing).frame.maxX(), 200);
}

// One axis of a flexible frame: its limits, the proposal (empty means unspecified), the child's
// length and the length the frame must report.
struct FlexCase {
  const char* name;
  layout::FlexibleLimits limits;
  std::optional<double> proposed;
  double child;
  double expected;
};

TEST(FrameLayout, FlexibleLengthRules) {
  // With min 10 and max 100, a proposal of 150 clamps to 100, and no proposal takes the ideal 60;
  // min alone lifts a 20-long child to 34.1, but a short proposal of 30 caps a 50-long child at
  // 30.
  const std::vector<FlexCase> cases = {
      {"min raises a small child", {34.1, std::nullopt, std::nullopt}, 200, 20, 34.1},
      {"min keeps a wider child", {34.1, std::nullopt, std::nullopt}, 200, 50, 50},
      {"min gives way to a short proposal", {10, std::nullopt, std::nullopt}, 30, 50, 30},
      {"max infinity fills", {std::nullopt, std::nullopt, infinity}, 200, 20, 200},
      {"max infinity reports the offer for a larger child", {std::nullopt, std::nullopt, infinity}, 170, 432, 170},
      {"max caps the proposal", {std::nullopt, std::nullopt, 80}, 200, 20, 80},
      {"max without proposal takes child", {std::nullopt, std::nullopt, infinity}, std::nullopt, 20, 20},
      {"min and max clamp the proposal", {10, std::nullopt, 100}, 150, 20, 100},
      {"min and max use ideal when unspecified", {10, 60, 100}, std::nullopt, 20, 60},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(layout::flexibleLength(c.limits, c.proposed, c.child), c.expected) << c.name;
  }
}

TEST(FrameLayout, PaddingInsetsTheChildAndGrowsTheView) {
  auto pill = Text(std::string("7"))
                  .fixedSize()
                  .padding(EdgeInsets{1.5, 6, 1.5, 6})
                  .background(Capsule(CornerStyle::continuous).fill(Color::black().opacity(0.13)));
  // Padding adds 6 on either side and 1.5 above and below the text's ideal size, so the width
  // grows by 12 and the height by 3; the capsule is proposed exactly the padded size.
  auto w = lay(pill, {100, 100});
  const Element& capsule = onlyShape(w);
  const Element* text = findText(w.root, "7");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(capsule.frame.width(), text->frame.width() + 12, 1e-9);
  EXPECT_NEAR(capsule.frame.height(), text->frame.height() + 3, 1e-9);
  EXPECT_NEAR(text->frame.minX() - capsule.frame.minX(), 6, 1e-9);
  EXPECT_NEAR(text->frame.minY() - capsule.frame.minY(), 1.5, 1e-9);
}

TEST(FrameLayout, BackgroundAndOverlayNeverChangeTheSize) {
  auto decorated = block()
                       .frame(40, 20)
                       .background(Circle().fill(Color::white()).frame(100, 100))
                       .overlay(Rectangle().fill(Color::white()), Alignment::center);
  auto w = lay(decorated.fixedSize(), {300, 300});
  auto all = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::shape; });
  // These are read in drawing order: the background circle, placed before the child because it is
  // behind, then the block, then the overlay.
  ASSERT_EQ(all.size(), 3u);
  // The background frame is 100 wide but centred on the 40-wide block it decorates.
  EXPECT_DOUBLE_EQ(all[0]->frame.center().x, all[1]->frame.center().x);
  EXPECT_EQ(all[2]->frame, all[1]->frame);  // overlay proposed exactly the block's size
}

TEST(FrameLayout, OffsetMovesTheDrawingButNotTheLayout) {
  // Two 20-wide blocks side by side; moving the first leaves the second where it was.
  auto row = HStack({.spacing = 0}, {block().frame(20, 10).offset(5, -3), block().frame(20, 10)});
  auto w = lay(row.frame({.maxWidth = infinity, .maxHeight = infinity,
                          .alignment = Alignment::topLeading}),
               {300, 300});
  auto shapes = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::shape; });
  ASSERT_EQ(shapes.size(), 2u);
  // The offset shows only in the placed frame: (0 + 5, 0 − 3).
  EXPECT_EQ(shapes[0]->frame, (Rect{{5, -3}, {20, 10}}));
  // The stack measured the unmoved block, so the second one starts at 0 + 20.
  EXPECT_EQ(shapes[1]->frame, (Rect{{20, 0}, {20, 10}}));
}

TEST(FrameLayout, FixedSizeRowLetsABarFillTheHeightItsTextChose) {
  // A 3-wide bar beside two lines of text, fixed to the row's ideal height: the bar is
  // as tall as the text column, not the default shape height.
  auto column = VStack({Text(std::string("eins")), Text(std::string("zwei"))});
  auto row = HStack({.alignment = VerticalAlignment::top, .spacing = 7},
                    {Rectangle().fill(Color::black()).frame({.width = 3}), column})
                 .fixedSize(false, true);
  auto w = lay(row.frame({.maxWidth = infinity, .maxHeight = infinity,
                          .alignment = Alignment::topLeading}),
               {300, 300});
  const Element* two = findText(w.root, "zwei");
  ASSERT_NE(two, nullptr);
  // The row is placed at y = 0, so the bottom of the second line is the column's height, and the
  // bar matches it.
  EXPECT_DOUBLE_EQ(onlyShape(w).frame.height(), two->frame.maxY());
  // The bar is taller than the default, so its height came from the row rather than from an
  // unspecified proposal.
  EXPECT_GT(onlyShape(w).frame.height(), kDefaultShapeSize);
}

TEST(FrameLayout, ShapesTakeTheWholeProposalOrTheirDefault) {
  auto w = lay(Circle().fill(Color::black()).fixedSize(), {300, 300});
  EXPECT_EQ(onlyShape(w).frame.size, (Size{kDefaultShapeSize, kDefaultShapeSize}));
  auto full = lay(Circle().fill(Color::black()), {300, 200});
  EXPECT_EQ(onlyShape(full).frame.size, (Size{300, 200}));
}

TEST(FrameLayout, GeometryReaderHandsItsSizeToItsContent) {
  auto bar = GeometryReader([](const GeometryProxy& g) {
               return ZStack({.alignment = Alignment::leading},
                             {Rectangle().fill(Color::black()).frame({.width = g.size.width * 0.25})});
             }).frame({.height = 6});
  // The 60-wide fixed frame is centred in 100, at x = 20; its unset height passes through to the
  // inner frame, which makes the reader 60x6.
  auto w = lay(bar.frame({.width = 60}), {100, 100});
  const Element& fill = onlyShape(w);
  // The content saw g.size.width = 60, so its bar is 60 × 0.25 = 15 wide and takes the 6 proposed
  // in height.
  EXPECT_DOUBLE_EQ(fill.frame.width(), 15);
  EXPECT_DOUBLE_EQ(fill.frame.height(), 6);
  EXPECT_DOUBLE_EQ(fill.frame.minX(), 20);
}

}  // namespace
}  // namespace ui
