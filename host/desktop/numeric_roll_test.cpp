// Rolling figures: which marked texts roll between two drawings, how a figure is found
// in its text, and what a frame of the roll shows.
#include "host/desktop/numeric_roll.hpp"

#include <gtest/gtest.h>

#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace host::desktop {
namespace {

TEST(NumericRoll, FindsTheFirstFigureOfAText) {
  struct Case {
    const char* text;
    std::optional<double> value;
    int decimals;
    const char* prefix;
    const char* suffix;
  };
  const Case cases[] = {
      {"12", 12, 0, "", ""},
      {"1,5 h", 1.5, 1, "", " h"},
      {"noch 3 offen", 3, 0, "noch ", " offen"},
      {"Abgabe 2,", 2, 0, "Abgabe ", ","},
      {"keine", std::nullopt, 0, "", ""},
      {"", std::nullopt, 0, "", ""},
      {"12345678901", std::nullopt, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto figure = findFigure(c.text);
    ASSERT_EQ(figure.has_value(), c.value.has_value());
    if (!figure) continue;
    EXPECT_DOUBLE_EQ(figure->value, *c.value);
    EXPECT_EQ(figure->decimals, c.decimals);
    EXPECT_EQ(figure->prefix, c.prefix);
    EXPECT_EQ(figure->suffix, c.suffix);
    EXPECT_EQ(withValue(*figure, figure->value), c.text);
  }
}

ui::LaidOutWidget drawn(const std::string& count, const std::string& title) {
  ui::RenderOptions options;
  options.size = {170, 170};
  return ui::layoutWidget(ui::VStack({}, {ui::Text(title), ui::Text(count).contentTransitionNumericText(),
                                          ui::Text(title + " 9").contentTransitionNumericText()}),
                          options);
}

std::vector<std::string> markedTextsOf(const ui::Element& element) {
  std::vector<std::string> texts;
  if (element.numericTextTransition) texts.push_back(element.text);
  for (const auto& child : element.children) {
    auto inner = markedTextsOf(child);
    texts.insert(texts.end(), inner.begin(), inner.end());
  }
  return texts;
}

TEST(NumericRoll, ChangedFiguresRollFromTheOldValueToTheNew) {
  const auto before = drawn("2 offen", "ToDos");
  const auto after = drawn("12 offen", "ToDos");
  const auto rolls = numericRolls(before, after);
  ASSERT_EQ(rolls.size(), 1u);  // the unchanged "ToDos 9" stays still
  EXPECT_EQ(rolls[0].from, 2);
  EXPECT_EQ(rolls[0].to, 12);

  struct Case {
    double progress;
    const char* shown;
  };
  const Case cases[] = {{0, "2 offen"}, {0.5, "10 offen"}, {1, "12 offen"}, {2, "12 offen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    const auto frame = rollFrame(after, rolls, c.progress);
    EXPECT_EQ(markedTextsOf(frame.root), (std::vector<std::string>{c.shown, "ToDos 9"}));
  }
}

TEST(NumericRoll, NothingRollsWhenTheTextsDoNotPairUp) {
  EXPECT_TRUE(numericRolls(drawn("2 offen", "A"), drawn("12 erledigt", "A")).empty());  // another suffix
  EXPECT_TRUE(numericRolls(drawn("2", "A"), drawn("2", "A")).empty());                  // unchanged
  ui::RenderOptions options;
  options.size = {170, 170};
  const auto single = ui::layoutWidget(ui::Text("5").contentTransitionNumericText(), options);
  EXPECT_TRUE(numericRolls(single, drawn("7", "A")).empty());  // another number of figures
}

}  // namespace
}  // namespace host::desktop
