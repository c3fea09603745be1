// The desktop host on a wlroots compositor with two outputs: a widget dragged across
// them is drawn wherever it is and stays drawn where it is kept, also after a new
// scale and after an output was disabled and enabled again, and the compositor's end,
// however it comes, ends the host cleanly.
#include "app/on_sway_under_test.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;

json place(const std::string& output, int x, int y) { return {{"output", output}, {"x", x}, {"y", y}}; }

TEST_F(OnSway, AWidgetDraggedAcrossOutputsIsDrawnOnTheWayAndWhereItIsKept) {
  auto host = startHost();
  ASSERT_EQ(kept(), place("HEADLESS-1", 16, 16));
  EXPECT_TRUE(drawnSoon("HEADLESS-1", {16, 16}, "start"));

  // Picked up with a long press (held until the host took it up), pulled onto the second output: drawn there while the
  // pointer is there; back and let go on the first.
  pointAt(200, 100);
  pointer->press();
  ASSERT_TRUE(tracedSoon(*host, "", "aufgenommen", 1)) << host->out;
  drag(14, 100, 0);
  EXPECT_TRUE(drawnSoon("HEADLESS-2", {16 + 1400 - kOutputWidth, 16}, "over-the-second"));
  drag(13, -100, 0);
  pointer->release();
  EXPECT_EQ(keptOnceMoved(place("HEADLESS-1", 16, 16)), place("HEADLESS-1", 116, 16));
  EXPECT_TRUE(drawnSoon("HEADLESS-1", {116, 16}, "back-on-the-first"));

  // Let go on the second output, sticking out below it: kept and drawn inside it, at
  // the gap from its lower edge. (The compositor leaves the second output's old pixels
  // where a surface moved away, so a place is judged only where the widget was not on
  // the way.)
  pointAt(300, 100);
  pointer->press();
  ASSERT_TRUE(tracedSoon(*host, "", "aufgenommen", 2)) << host->out;
  drag(16, 100, 50);
  pointer->release();
  const json second = place("HEADLESS-2", 116 + 1600 - kOutputWidth, kOutputHeight - 170 - 16);
  EXPECT_EQ(keptOnceMoved(place("HEADLESS-1", 116, 16)), second);
  EXPECT_TRUE(drawnSoon("HEADLESS-2", {second["x"], second["y"]}, "on-the-second"));

  // And from there back onto the first.
  pointAt(kOutputWidth + second["x"].get<int>() + 100, second["y"].get<int>() + 100);
  pointer->press();
  ASSERT_TRUE(tracedSoon(*host, "", "aufgenommen", 3)) << host->out;
  drag(10, -100, -50);
  pointer->release();
  const json first = place("HEADLESS-1", kOutputWidth + second["x"].get<int>() - 1000, second["y"].get<int>() - 500);
  EXPECT_EQ(keptOnceMoved(second), first);
  EXPECT_TRUE(drawnSoon("HEADLESS-1", {first["x"], first["y"]}, "back-again"));
  std::error_code missing;
  EXPECT_EQ(std::distance(fs::directory_iterator(widgetsFolder() / "Aktionen", missing), fs::directory_iterator()), 0)
      << "a drag clicked something";

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(OnSway, ANewScaleDrawsTheWidgetAtItsPlace) {
  // Kept near the lower right corner: at scale 2 the output is half as large, and the
  // widget moves inside.
  fs::create_directories(positionsFile().parent_path());
  std::ofstream(positionsFile()) << json{{widgetId, place("HEADLESS-1", 816, 416)}}.dump();
  auto host = startHost();
  EXPECT_TRUE(drawnSoon("HEADLESS-1", {816, 416}, "scale-1"));

  swaymsg({"output", "HEADLESS-1", "scale", "2"});
  const json inside = place("HEADLESS-1", kOutputWidth / 2 - 364 - 16, kOutputHeight / 2 - 170 - 16);
  EXPECT_EQ(keptOnceMoved(place("HEADLESS-1", 816, 416)), inside);
  EXPECT_TRUE(drawnSoon("HEADLESS-1", {inside["x"], inside["y"]}, "scale-2", 2));

  // Back at scale 1 the widget fits where it is: once the host placed the widgets for
  // the output's full size again (its latest account of the outputs says so), it is
  // still kept there.
  const std::string fullSize = "HEADLESS-1 " + std::to_string(kOutputWidth) + "×" + std::to_string(kOutputHeight);
  swaymsg({"output", "HEADLESS-1", "scale", "1"});
  ASSERT_TRUE(host->readUntil([&](const std::string& out) {
    const auto last = out.rfind("Verlauf: Schreibtisch: Ausgaben geändert");
    return last != std::string::npos && out.find(fullSize, last) < out.find('\n', last);
  }, 60s)) << host->out;
  EXPECT_EQ(kept(), inside);
  EXPECT_TRUE(drawnSoon("HEADLESS-1", {inside["x"], inside["y"]}, "scale-1-again"));

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(OnSway, AnOutputDisabledAndEnabledAgainGetsItsWidgetsBack) {
  // Three widgets on the second output, the first one empty.
  const auto add = [&](const std::string& kind) {
    const auto added = run({"add", kind, "--family", "small"});
    EXPECT_EQ(added.status, 0) << added.err;
    return added.out.substr(0, added.out.find('\n'));
  };
  const std::string todos = add("VelloquinToDos"), calendar = add("VelloquinKalender");
  const json places{{widgetId, place("HEADLESS-2", 16, 16)},
                    {todos, place("HEADLESS-2", 16, 416)},
                    {calendar, place("HEADLESS-2", 16, 608)}};
  fs::create_directories(positionsFile().parent_path());
  std::ofstream(positionsFile()) << places.dump();
  auto host = startHost();
  EXPECT_TRUE(drawnSoon("HEADLESS-2", {16, 16}, "at-the-start"));

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The compositor first says the output is back at 0,0 over the first one, then where
    // it is: the widgets go back where they are kept, and stay kept there.
    swaymsg({"output", "HEADLESS-2", "disable"});
    swaymsg({"output", "HEADLESS-2", "enable"});
    EXPECT_TRUE(drawnSoon("HEADLESS-2", {16, 16}, "enabled-again"));
    EXPECT_EQ(json::parse(readAll(positionsFile()), nullptr, false), places);
    // Nothing is left drawn on the first output (its background shows where it was).
    const Picture first = screenshot("HEADLESS-1", "first-after");
    EXPECT_GT(differingAt(first, reference(1), {16, 16}, 1), 0.5);
  }

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(OnSway, TheCompositorEndingEndsTheHostCleanly) {
  for (const std::string ending : {"swaymsg exit", "SIGTERM", "SIGKILL"}) {
    for (const bool preview : {false, true}) {
      SCOPED_TRACE(ending + (preview ? ", preview" : ""));
      ASSERT_TRUE(startCompositor());
      auto host = startHost(preview ? std::vector<std::string>{"--preview"} : std::vector<std::string>{});
      const auto folder = socket().parent_path();
      ASSERT_TRUE(fs::exists(socket()));
      const auto previewFolders = [&] {
        int count = 0;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(folder, missing)) {
          count += entry.path().filename().string().rfind("demo-", 0) == 0;
        }
        return count;
      };
      ASSERT_EQ(previewFolders(), preview ? 1 : 0);

      if (ending == "swaymsg exit") {
        run({"exit"}, kSwaymsg);
      } else {
        compositor->signal(ending == "SIGTERM" ? SIGTERM : SIGKILL);
      }
      const bool said =
          host->readUntil([](const std::string& log) { return log.find("Host beendet") != std::string::npos; }, 10s);
      if (!said) host->signal(SIGKILL);
      EXPECT_TRUE(said) << host->out << host->err;
      EXPECT_EQ(host->wait(), 0) << host->err;
      EXPECT_FALSE(fs::exists(socket()));
      EXPECT_EQ(previewFolders(), 0);
    }
  }
}

}  // namespace
}  // namespace velloquin
