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

}  // namespace
}  // namespace ui
