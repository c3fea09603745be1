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

// A missing file loads as an empty success. Four places, including a negative x, an empty output
// and non-ASCII text, must compare equal after a save and a load.
TEST(WidgetPositions, RoundTripAndMissingFile) {
  TemporaryFolder folder;
  const auto path = folder.path() / "positions.json";
  auto missing = loadWidgetPositions(path);
  ASSERT_TRUE(missing) << missing.error().message;
  EXPECT_TRUE(missing.value().empty());

  const std::map<std::string, WidgetPlace> places{
      {"a", {"DP-1", {16, 16}}}, {"b", {"HDMI-1", {-40, 900}}}, {"c", {"", {3, 4}}}, {"d", {"Bildschirm „2“", {1, 2}}}};
  ASSERT_TRUE(saveWidgetPositions(path, places).ok());
  auto loaded = loadWidgetPositions(path);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(loaded.value(), places);
}

// Each case is written to a fresh folder; `damaged` means the whole load must fail, otherwise
// exactly `expected` must come back.
TEST(WidgetPositions, OddContentCostsOnlyTheOddEntries) {
  struct Case {
    const char* name;
    std::string text;
    std::map<std::string, WidgetPlace> expected;
    bool damaged;
  };
  // In the odd-entries case, only "good" survives: "text" has x as a string, "fraction" is not
  // whole, "huge" and "wraps" do not fit an int64 read, "far" lies beyond kFarthest, "half" lacks
  // y, "null" is no object, and "output" is a number. The size case pads a valid document past
  // kWidgetPositionsSizeLimit, so the read fails before any parsing.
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
      {"older and newer places side by side, unknown members passed over, a null output is none",
       R"({"old": {"x": 5, "y": 6}, "new": {"output": "DP-2", "x": 7, "y": 8, "later": [1, {"a": 2}]},
           "none": {"output": null, "x": 1, "y": 2}})",
       {{"old", {"", {5, 6}}}, {"new", {"DP-2", {7, 8}}}, {"none", {"", {1, 2}}}},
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
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before it is loaded.
    std::ofstream(path) << c.text;
    const auto loaded = loadWidgetPositions(path);
    // !loaded is true when the load failed; that must agree with the case's damaged flag.
    ASSERT_EQ(!loaded, c.damaged);
    if (loaded) {
      EXPECT_EQ(loaded.value(), c.expected);
    }
  }
}

// The scoped objects restore the environment and host identity afterwards; the expected paths show
// that the identity's folder is clock-widgets.
TEST(WidgetPositions, AreStateKeptApartFromTheSettings) {
  ScopedHostIdentity identity;
  ScopedEnvironment environment;
  environment.set("HOME", "/home/anna");
  environment.set("XDG_CONFIG_HOME", std::nullopt);
  environment.set("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(widgetPositionsPath(), std::filesystem::path("/home/anna/.local/state/clock-widgets/positions.json"));
  // The former place follows the registry, which sits under ~/.config here because XDG_CONFIG_HOME
  // is unset.
  EXPECT_EQ(formerWidgetPositionsPath(), std::filesystem::path("/home/anna/.config/clock-widgets/positions.json"));
  environment.set("XDG_STATE_HOME", "/state");
  EXPECT_EQ(widgetPositionsPath(), std::filesystem::path("/state/clock-widgets/positions.json"));
  environment.set("XDG_STATE_HOME", "relative");  // ignored, as the XDG rules say
  EXPECT_EQ(widgetPositionsPath(), std::filesystem::path("/home/anna/.local/state/clock-widgets/positions.json"));
  environment.set("HOME", std::nullopt);
  environment.set("XDG_STATE_HOME", std::nullopt);
  // With neither HOME nor XDG_STATE_HOME set, no path can be derived.
  EXPECT_EQ(widgetPositionsPath(), std::nullopt);
}

// Neither the config nor the state/host folder exists beforehand; the saves here create them.
TEST(WidgetPositions, ThoseOfTheFormerPlaceAreReadOnceAndMoved) {
  TemporaryFolder folder;
  const auto former = folder.path() / "config" / "positions.json";
  const auto path = folder.path() / "state" / "host" / "positions.json";
  const std::map<std::string, WidgetPlace> old{{"a", {"DP-1", {16, 16}}}};
  ASSERT_TRUE(saveWidgetPositions(former, old).ok());

  // Before they are moved (or when moving them failed) they are read from there.
  const auto unmoved = loadWidgetPositions(path, former);
  ASSERT_TRUE(unmoved) << unmoved.error().message;
  EXPECT_EQ(unmoved.value(), old);

  // The new path is still missing, so the move writes the former places there.
  ASSERT_TRUE(moveFormerWidgetPositions(path, former).ok());
  const auto moved = loadWidgetPositions(path);
  ASSERT_TRUE(moved) << "not written to the new place: " << moved.error().message;
  EXPECT_EQ(moved.value(), old);

  // Once the new file is there, the former one is neither read nor moved again.
  const std::map<std::string, WidgetPlace> now{{"a", {"DP-1", {300, 16}}}};
  ASSERT_TRUE(saveWidgetPositions(path, now).ok());
  // The new file now exists, so the move writes nothing and still succeeds; the load then gets the
  // newer places, not the former ones.
  ASSERT_TRUE(moveFormerWidgetPositions(path, former).ok());
  const auto kept = loadWidgetPositions(path, former);
  ASSERT_TRUE(kept) << kept.error().message;
  EXPECT_EQ(kept.value(), now);

  // Places that cannot be written to the new place are still read from the former file.
  const auto nowhere = folder.path() / "nowhere";
  // A dangling symbolic link: its target folder is never created, so writing beneath it fails.
  std::filesystem::create_symlink(folder.path() / "gone" / "folder", nowhere);
  const auto unwritable = nowhere / "positions.json";
  const auto unmovable = moveFormerWidgetPositions(unwritable, former);
  ASSERT_TRUE(unmovable.failed());
  EXPECT_EQ(unmovable.error().kind, DesktopError::Kind::notWritten);
  // Reading through the dangling link finds nothing (ENOENT), so the former file is read instead.
  const auto stillRead = loadWidgetPositions(unwritable, former);
  ASSERT_TRUE(stillRead) << stillRead.error().message;
  EXPECT_EQ(stillRead.value(), old);

  // A damaged former file costs the places and writes nothing; reading says why.
  const auto elsewhere = folder.path() / "other" / "positions.json";
  // A truncated document makes the former file damaged.
  std::ofstream(former) << "{";
  // A damaged former file has nothing to move, which counts as success.
  EXPECT_TRUE(moveFormerWidgetPositions(elsewhere, former).ok());
  const auto damaged = loadWidgetPositions(elsewhere, former);
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error().kind, DesktopError::Kind::damaged);
  // Nothing was written, so the load above found no file at the new place and fell back to the
  // damaged one.
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

TEST(WidgetPositions, APipeOrADeviceIsNamedSoInGerman) {
  TemporaryFolder folder;
  const auto fifo = folder.path() / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto device = folder.path() / "zero.json";
  // The link leads to a character device; the loader follows it and refuses it like the FIFO.
  std::filesystem::create_symlink("/dev/zero", device);
  for (const auto& path : {fifo, device}) {
    const auto loaded = loadWidgetPositions(path);
    ASSERT_FALSE(loaded) << path;
    EXPECT_EQ(loaded.error().kind, DesktopError::Kind::unreadable);
    EXPECT_NE(loaded.error().message.find("keine gewöhnliche Datei"), std::string::npos) << loaded.error().message;
  }
}

}  // namespace
}  // namespace host::desktop
