// Where widgets sit on the desktop: the file survives odd content without losing the
// good entries, reads what older hosts wrote, and refuses to read without bound.
#include "host/desktop/widget_positions.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/testing/test_environment.hpp"

namespace host::desktop {
namespace {

using platform::testing::ScopedEnvironment;
using platform::testing::ScopedHostIdentity;
using platform::testing::TemporaryFolder;

TEST(WidgetPositions, RoundTripAndMissingFile) {
  TemporaryFolder folder;
  const auto path = folder.path() / "positions.json";
  auto missing = loadWidgetPositions(path);
  EXPECT_TRUE(missing.places.empty());
  EXPECT_FALSE(missing.error);

  const std::map<std::string, WidgetPlace> places{
      {"a", {"DP-1", {16, 16}}}, {"b", {"HDMI-1", {-40, 900}}}, {"c", {"", {3, 4}}}, {"d", {"Bildschirm „2“", {1, 2}}}};
  ASSERT_TRUE(saveWidgetPositions(path, places).ok());
  auto loaded = loadWidgetPositions(path);
  EXPECT_FALSE(loaded.error);
  EXPECT_EQ(loaded.places, places);
}

TEST(WidgetPositions, OddContentCostsOnlyTheOddEntries) {
  struct Case {
    const char* name;
    std::string text;
    std::map<std::string, WidgetPlace> expected;
    bool damaged;
  };
  const Case cases[] = {
      {"not json", "{\"a\": {\"x\": 1", {}, true},
      {"a list", "[1, 2]", {}, true},
      {"empty", "", {}, true},
      {"odd entries beside good ones",
       R"({"good": {"x": 5, "y": 6}, "text": {"x": "5", "y": 6}, "fraction": {"x": 1.5, "y": 2},
           "huge": {"x": 1e300, "y": 0}, "far": {"x": 99999999999, "y": 0},
           "wraps": {"x": 18446744073709551615, "y": 0}, "half": {"x": 1}, "null": null,
           "output not text": {"output": 7, "x": 1, "y": 1}})",
       {{"good", {"", {5, 6}}}},
       false},
      {"older and newer places side by side, unknown members passed over",
       R"({"old": {"x": 5, "y": 6}, "new": {"output": "DP-2", "x": 7, "y": 8, "later": [1, {"a": 2}]}})",
       {{"old", {"", {5, 6}}}, {"new", {"DP-2", {7, 8}}}},
       false},
      {"the last of a repeated id counts, also when it is odd",
       R"({"a": {"x": 1, "y": 1}, "a": {"x": 2, "y": 2}, "b": {"x": 1, "y": 1}, "b": {"x": "no"}})",
       {{"a", {"", {2, 2}}}},
       false},
      {"larger than the bound",
       "{\"a\": {\"x\": 1, \"y\": 1}" + std::string(kWidgetPositionsSizeLimit, ' ') + "}",
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const auto path = folder.path() / "positions.json";
    std::ofstream(path) << c.text;
    const auto loaded = loadWidgetPositions(path);
    EXPECT_EQ(loaded.places, c.expected);
    EXPECT_EQ(loaded.error.has_value(), c.damaged);
  }
}

TEST(WidgetPositions, AreStateKeptApartFromTheSettings) {
  ScopedHostIdentity identity;
  ScopedEnvironment environment;
  environment.set("HOME", "/home/anna");
  environment.set("XDG_CONFIG_HOME", std::nullopt);
  environment.set("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(widgetPositionsPath(), std::filesystem::path("/home/anna/.local/state/clock-widgets/positions.json"));
  EXPECT_EQ(formerWidgetPositionsPath(), std::filesystem::path("/home/anna/.config/clock-widgets/positions.json"));
  environment.set("XDG_STATE_HOME", "/state");
  EXPECT_EQ(widgetPositionsPath(), std::filesystem::path("/state/clock-widgets/positions.json"));
  environment.set("XDG_STATE_HOME", "relative");  // ignored, as the XDG rules say
  EXPECT_EQ(widgetPositionsPath(), std::filesystem::path("/home/anna/.local/state/clock-widgets/positions.json"));
  environment.set("HOME", std::nullopt);
  environment.set("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(widgetPositionsPath(), std::nullopt);
}

TEST(WidgetPositions, ThoseOfTheFormerPlaceAreReadOnceAndMoved) {
  TemporaryFolder folder;
  const auto former = folder.path() / "config" / "positions.json";
  const auto path = folder.path() / "state" / "host" / "positions.json";
  const std::map<std::string, WidgetPlace> old{{"a", {"DP-1", {16, 16}}}};
  ASSERT_TRUE(saveWidgetPositions(former, old).ok());

  auto moved = loadWidgetPositions(path, former);
  EXPECT_FALSE(moved.error);
  EXPECT_EQ(moved.places, old);
  EXPECT_EQ(loadWidgetPositions(path).places, old) << "not written to the new place";

  // Once the new file is there, the former one is no longer read.
  const std::map<std::string, WidgetPlace> now{{"a", {"DP-1", {300, 16}}}};
  ASSERT_TRUE(saveWidgetPositions(path, now).ok());
  EXPECT_EQ(loadWidgetPositions(path, former).places, now);

  // A damaged former file costs the places and writes nothing.
  const auto elsewhere = folder.path() / "other" / "positions.json";
  std::ofstream(former) << "{";
  auto damaged = loadWidgetPositions(elsewhere, former);
  EXPECT_TRUE(damaged.error);
  EXPECT_TRUE(damaged.places.empty());
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

TEST(WidgetPositions, APipeOrADeviceIsNamedSoInGerman) {
  TemporaryFolder folder;
  const auto fifo = folder.path() / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto device = folder.path() / "zero.json";
  std::filesystem::create_symlink("/dev/zero", device);
  for (const auto& path : {fifo, device}) {
    const auto loaded = loadWidgetPositions(path);
    EXPECT_TRUE(loaded.places.empty());
    ASSERT_TRUE(loaded.error) << path;
    EXPECT_NE(loaded.error->find("keine gewöhnliche Datei"), std::string::npos) << *loaded.error;
  }
}

}  // namespace
}  // namespace host::desktop
