/*
 * Checks stack layout end to end: each test builds a view tree, lays it out on a canvas of fixed
 * size through layoutWidget and reads back the frames, texts and baselines of the shape and text
 * elements produced. The helpers set the canvas size and pick elements by kind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

using ::testing::DoubleNear;

// Only the canvas size is set; every other render option keeps its default.
LaidOutWidget lay(const View& v, Size size) {
  RenderOptions o;
  o.size = size;
  return layoutWidget(v, o);
}

// The tests index these shapes in the order their children are written.
std::vector<const Element*> shapes(const LaidOutWidget& w) {
  return findAll(w.root, [](const Element& e) { return e.kind == ElementKind::shape; });
}

// The rectangle takes whatever size it is proposed, so the tests give it a frame to fix its size.
View block(Color c) { return Rectangle().fill(c); }

TEST(StackLayout, UnboundedFramesDivideARowEqually) {
  std::vector<View> columns;
  for (int i = 0; i < 7; ++i) {
    columns.push_back(block(Color::black()).frame({.height = 10}).frame({.maxWidth = infinity}));
  }
  // Seven equally flexible columns in 350 points: the first is offered 350 / 7 = 50 and takes it,
  // leaving 300 / 6 = 50 for the next, and so on.
  auto w = lay(HStack({.spacing = 0}, columns), {350, 40});
  auto s = shapes(w);
  ASSERT_EQ(s.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    // Column i starts at 50 × i, e.g. i = 3 at 150.
    EXPECT_DOUBLE_EQ(s[i]->frame.width(), 50) << i;
    EXPECT_DOUBLE_EQ(s[i]->frame.minX(), 50.0 * i) << i;
  }
}

TEST(StackLayout, ColumnsOfTextInUnboundedFramesStillDivideEqually) {
  std::vector<View> columns;
  for (const char* day : {"M", "Di", "Mittwoch", "D", "F", "S", "So"}) {
    columns.push_back(Text(std::string(day)).frame({.maxWidth = infinity}));
  }
  // 280 points over seven columns gives 40 each, however long the day's name is.
  auto w = lay(HStack({.spacing = 0}, columns), {280, 40});
  auto texts = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
  ASSERT_EQ(texts.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    // Each text centred in its 40-point column.
    EXPECT_NEAR(texts[i]->frame.center().x, 40.0 * i + 20, 0.01) << i;
  }
}

TEST(StackLayout, SpacerTakesWhatIsLeft) {
  // 200 minus the 20- and 30-point blocks leaves 150 for the spacer.
  auto w = lay(HStack({.spacing = 0}, {block(Color::black()).frame({.width = 20}), Spacer(),
                                       block(Color::white()).frame({.width = 30})}),
               {200, 20});
  auto s = shapes(w);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_DOUBLE_EQ(s[0]->frame.minX(), 0);
  // 20 + 150 puts the white block at 170, flush with the right edge.
  EXPECT_DOUBLE_EQ(s[1]->frame.minX(), 170);
}

TEST(StackLayout, SpacerKeepsItsMinimumAndTheFlexibleNeighbourGivesWay) {
  const View title = Text(std::string("Ein ziemlich langer Titel, der nicht passt"));
  const View pill = Text(std::string("12")).fixedSize();
  // The fixed-size count is less flexible than the title, so it is sized before it; the title gets
  // what is left after the spacer's minimum of 4.
  auto w = lay(HStack({.spacing = 0}, {title, Spacer(4), pill}), {120, 30});
  const Element* count = findText(w.root, "12");
  ASSERT_NE(count, nullptr);
  auto texts = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
  ASSERT_EQ(texts.size(), 2u);
  const Element* cut = texts[0];
  // The trailing ellipsis shows the title was truncated to fit.
  EXPECT_THAT(cut->text, ::testing::EndsWith("\u2026"));
  EXPECT_NEAR(count->frame.maxX(), 120, 0.01);
  // The small tolerance allows for rounding in the gap the spacer keeps.
  EXPECT_GE(count->frame.minX() - cut->frame.maxX(), 4 - 1e-9);
}

TEST(StackLayout, LeastFlexibleChildIsSizedFirst) {
  // The short text fits whole; the long one gets the rest and truncates.
  auto w = lay(HStack({.spacing = 8}, {Text(std::string("Kurz")),
                                       Text(std::string("Ein sehr langer Text ohne Ende in Sicht"))}),
               {150, 30});
  EXPECT_NE(findText(w.root, "Kurz"), nullptr);
  auto texts = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_LE(texts[1]->frame.maxX(), 150);
  EXPECT_GT(texts[1]->frame.maxX(), 140);  // the cut line nearly fills what is left
  EXPECT_THAT(texts[1]->text, ::testing::EndsWith("\u2026"));
}

TEST(StackLayout, SpacingIsLeftOutAroundEmptyChildren) {
  // The empty view is dropped before spacing is counted, so only one gap of 10 separates the
  // blocks.
  auto w = lay(VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                      {block(Color::black()).frame(20, 20), EmptyView(),
                       block(Color::white()).frame(20, 20)})
                   .frame({.maxWidth = infinity, .maxHeight = infinity,
                           .alignment = Alignment::topLeading}),
               {100, 100});
  auto s = shapes(w);
  ASSERT_EQ(s.size(), 2u);
  // 20 for the first block plus one gap of 10 puts the second at 30.
  EXPECT_DOUBLE_EQ(s[1]->frame.minY(), 30);
}

TEST(StackLayout, GroupChildrenJoinTheStack) {
  // The group's two blocks become direct children of the row: three children and two gaps of 5.
  auto w = lay(HStack({.spacing = 5}, {block(Color::black()).frame(10, 10),
                                      Group({block(Color::white()).frame(10, 10),
                                             block(Color::white()).frame(10, 10)})})
                   .fixedSize(),
               {100, 100});
  auto s = shapes(w);
  ASSERT_EQ(s.size(), 3u);
  // Two steps of 10 + 5 put the third block 30 points after the first.
  EXPECT_DOUBLE_EQ(s[2]->frame.minX() - s[0]->frame.minX(), 30);
}

struct AlignmentCase {
  HorizontalAlignment alignment;
  double expectedX;
};
// Names the instantiated cases in the test output; the fallback covers values outside the listed
// enumerators.
std::string alignmentName(const ::testing::TestParamInfo<AlignmentCase>& param) {
  switch (param.param.alignment) {
    case HorizontalAlignment::leading: return "leading";
    case HorizontalAlignment::center: return "center";
    case HorizontalAlignment::trailing: return "trailing";
  }
  return "unknown";
}
class VStackAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(VStackAlignment, PlacesNarrowChildAcross) {
  auto w = lay(VStack({.alignment = GetParam().alignment, .spacing = 0},
                      {block(Color::black()).frame(100, 10), block(Color::white()).frame(40, 10)}),
               {300, 300});
  auto s = shapes(w);
  ASSERT_EQ(s.size(), 2u);
  // The column is 100 wide, so the 40-wide child sits 0, (100 - 40) / 2 = 30 or 100 - 40 = 60 from
  // the wide one.
  EXPECT_DOUBLE_EQ(s[1]->frame.minX() - s[0]->frame.minX(), GetParam().expectedX);
}
INSTANTIATE_TEST_SUITE_P(All, VStackAlignment,
                         ::testing::Values(AlignmentCase{HorizontalAlignment::leading, 0},
                                           AlignmentCase{HorizontalAlignment::center, 30},
                                           AlignmentCase{HorizontalAlignment::trailing, 60}),
                         alignmentName);

TEST(StackLayout, VerticalAlignmentInARow) {
  for (auto [alignment, y] : std::vector<std::pair<VerticalAlignment, double>>{
           {VerticalAlignment::top, 0}, {VerticalAlignment::center, 15}, {VerticalAlignment::bottom, 30}}) {
    auto w = lay(HStack({.alignment = alignment, .spacing = 0},
                        {block(Color::black()).frame(10, 40), block(Color::white()).frame(10, 10)}),
                 {100, 100});
    auto s = shapes(w);
    ASSERT_EQ(s.size(), 2u);
    // The row is as tall as the 40-point block, so the 10-point block sits at 0, (40 - 10) / 2 =
    // 15 or 40 - 10 = 30.
    EXPECT_DOUBLE_EQ(s[1]->frame.minY() - s[0]->frame.minY(), y);
  }
}

TEST(StackLayout, FirstTextBaselineLinesUpTextsOfDifferentSizes) {
  auto w = lay(HStack({.alignment = VerticalAlignment::firstTextBaseline, .spacing = 5},
                      {Text(std::string("17")).font(Font::system(34, Font::Weight::regular,
                                                                 Font::Design::serif)),
                       Text(std::string("Mär")).font(Font::system(12.24, Font::Weight::medium,
                                                                  Font::Design::serif))}),
               {200, 100});
  const Element* day = findText(w.root, "17");
  const Element* month = findText(w.root, "Mär");
  ASSERT_TRUE(day && month);
  EXPECT_NEAR(*day->baseline, *month->baseline, 0.01);
  // The smaller text's baseline lies nearer its top, so alignAcross moves it down by the
  // difference.
  EXPECT_GT(month->frame.minY(), day->frame.minY() + 5);  // the small text sits lower
}

}  // namespace
}  // namespace ui
