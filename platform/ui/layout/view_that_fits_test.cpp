#include "platform/ui/layout/view_that_fits.hpp"

#include <gtest/gtest.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

/// A column of `rows` blocks 20 high, 5 apart, named by its row count.
View column(int rows) {
  std::vector<View> children;
  for (int i = 0; i < rows; ++i) children.push_back(Rectangle().fill(Color::black()).frame(40, 20));
  children.push_back(Text(std::to_string(rows) + " Zeilen"));
  return VStack({.spacing = 5}, children);
}

struct FitCase {
  double height;
  const char* shown;
};

class ViewThatFitsChoice : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewThatFitsChoice, TakesTheFullestCandidateThatFitsElseTheSparest) {
  RenderOptions o;
  o.size = {200, GetParam().height};
  const View v = ViewThatFits({column(4), column(2), column(1)})
                     .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
  const LaidOutWidget w = layoutWidget(v, o);
  const auto shown = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->text, GetParam().shown);
  EXPECT_LE(shown.front()->frame.maxY(), std::max(GetParam().height, 45.0) + 0.5);
}

// Four rows with their label need about 116 points, two about 66, one about 41.
INSTANTIATE_TEST_SUITE_P(Heights, ViewThatFitsChoice,
                         ::testing::Values(FitCase{300, "4 Zeilen"}, FitCase{120, "4 Zeilen"},
                                           FitCase{110, "2 Zeilen"}, FitCase{70, "2 Zeilen"},
                                           FitCase{60, "1 Zeilen"}, FitCase{20, "1 Zeilen"}),
                         [](const ::testing::TestParamInfo<FitCase>& named) {
                           return "offered" + std::to_string(static_cast<int>(named.param.height));
                         });

/// A row of a title that keeps its first word, an optional badge and a figure kept whole.
View row(bool badge) {
  return HStack({.spacing = 4}, {Text("Seminar Stadtsoziologie").lineLimit(1).keepsFirstWord(),
                                 badge ? Rectangle().fill(Color::black()).frame(30, 10) : EmptyView(),
                                 Text("12:30–14:00").fixedSize(true, false)});
}

struct RowCase {
  double width;
  bool badge;
  const char* titleStartsWith;
};

class HorizontalFit : public ::testing::TestWithParam<RowCase> {};

// Leaves the badge out before the title loses its first word, and cuts the title only
// once nothing is left to leave out; the figure is whole in every case.
TEST_P(HorizontalFit, LeavesOutTheBadgeBeforeTheTitleLosesItsFirstWord) {
  RenderOptions o;
  o.size = {GetParam().width, 40};
  const View v = ViewThatFits(Axis::horizontal, {row(true), row(false), HStack({.spacing = 4}, {
                                                     Text("Seminar Stadtsoziologie").lineLimit(1),
                                                     Text("12:30–14:00").fixedSize(true, false)})})
                     .frame({.maxWidth = infinity, .alignment = Alignment::leading});
  const LaidOutWidget w = layoutWidget(v, o);
  const auto texts = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->text, "12:30–14:00");
  EXPECT_TRUE(texts[0]->text.starts_with(GetParam().titleStartsWith)) << texts[0]->text;
  EXPECT_EQ(texts[0]->text.ends_with("…"), GetParam().width < 400) << texts[0]->text;
  const auto badges = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::shape; });
  EXPECT_EQ(badges.size(), GetParam().badge ? 1u : 0u);
  EXPECT_LE(texts[1]->frame.maxX(), GetParam().width + 0.5);
}

// The figure needs 75 points with its spacing 79, "Seminar…" 60 and the badge 34 with its
// spacing: the badge goes below 173, the first word below 139.
INSTANTIATE_TEST_SUITE_P(Widths, HorizontalFit,
                         ::testing::Values(RowCase{400, true, "Seminar Stadtsoziologie"},
                                           RowCase{180, true, "Seminar"}, RowCase{150, false, "Seminar"},
                                           RowCase{120, false, "Se"}),
                         [](const ::testing::TestParamInfo<RowCase>& named) {
                           return "offered" + std::to_string(static_cast<int>(named.param.width));
                         });

}  // namespace
}  // namespace ui
