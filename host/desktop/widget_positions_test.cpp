// Where widgets sit on the desktop: the file survives odd content without losing the
// good entries, and new widgets find a spot clear of the others.
#include "host/desktop/widget_positions.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/test_environment.hpp"

namespace widgetkit {
namespace {

using testing_support::TemporaryFolder;

TEST(WidgetPositions, RoundTripAndMissingFile) {
  TemporaryFolder folder;
  const auto path = folder.path() / "positions.json";
  auto missing = loadWidgetPositions(path);
  EXPECT_TRUE(missing.points.empty());
  EXPECT_FALSE(missing.error);

  const std::map<std::string, DesktopPoint> points{{"a", {16, 16}}, {"b", {-40, 900}}};
  ASSERT_FALSE(saveWidgetPositions(path, points));
  auto loaded = loadWidgetPositions(path);
  EXPECT_FALSE(loaded.error);
  EXPECT_EQ(loaded.points, points);
}

TEST(WidgetPositions, OddContentCostsOnlyTheOddEntries) {
  struct Case {
    const char* name;
    const char* text;
    std::map<std::string, DesktopPoint> expected;
    bool damaged;
  };
  const Case cases[] = {
      {"not json", "{\"a\": {\"x\": 1", {}, true},
      {"a list", "[1, 2]", {}, true},
      {"empty", "", {}, true},
      {"odd entries beside good ones",
       R"({"good": {"x": 5, "y": 6}, "text": {"x": "5", "y": 6}, "fraction": {"x": 1.5, "y": 2},
           "huge": {"x": 1e300, "y": 0}, "far": {"x": 99999999999, "y": 0},
           "wraps": {"x": 18446744073709551615, "y": 0}, "half": {"x": 1}, "null": null})",
       {{"good", {5, 6}}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const auto path = folder.path() / "positions.json";
    std::ofstream(path) << c.text;
    const auto loaded = loadWidgetPositions(path);
    EXPECT_EQ(loaded.points, c.expected);
    EXPECT_EQ(loaded.error.has_value(), c.damaged);
  }
}

TEST(WidgetPositions, NewWidgetsFindAClearSpot) {
  const DesktopRect screen{0, 0, 1280, 800};
  struct Case {
    const char* name;
    std::vector<DesktopRect> taken;
    DesktopPoint expected;
  };
  const Case cases[] = {
      {"empty desktop: the top-left corner", {}, {16, 16}},
      {"beside the first widget", {{16, 16, 170, 170}}, {208, 16}},
      {"below a full row",
       {{0, 0, 1280, 170}},
       {16, 192}},
      {"no room left: the corner again", {{0, 0, 1280, 800}}, {16, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto spot = freeSpot(screen, 170, 170, c.taken);
    EXPECT_EQ(spot, c.expected);
    if (c.name != std::string("no room left: the corner again")) {
      for (const auto& r : c.taken) EXPECT_FALSE(r.intersects({spot.x, spot.y, 170, 170}));
    }
  }
}

}  // namespace
}  // namespace widgetkit
