// The first-run demonstration: `desktop --preview` without any data from the organiser.
// Its buttons work on a private copy of the sample, and nothing reaches the organiser.
#include <gtest/gtest.h>

#include <set>

#include "app/on_screen_under_test.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;
using namespace std::chrono_literals;
using nlohmann::json;

std::set<fs::path> filesBelow(const fs::path& folder) {
  std::set<fs::path> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    files.insert(it->path());
  }
  return files;
}

class PreviewDemo : public OnScreen {
 protected:
  /// Clicks the middle of the first button running `intent` in the widget's preview.
  void clickButton(const std::string& window, const std::vector<std::string>& draw, const std::string& intent) {
    const auto file = home.path() / "vorschau.json";
    std::vector<std::string> words = draw;
    words.insert(words.end(), {"--preview", "--now", kNow, "--out", file.string()});
    ASSERT_EQ(run(words).status, 0);
    const json laidOut = json::parse(readAll(file));
    const json* button = findIntent(laidOut, intent);
    ASSERT_NE(button, nullptr) << intent;
    const auto& f = (*button)["frame"];
    const auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
    x({"/usr/bin/xdotool", "mousemove", "--window", window,
       at(f["x"].get<double>() + f["width"].get<double>() / 2),
       at(f["y"].get<double>() + f["height"].get<double>() / 2), "click", "1"});
  }

  /// Waits until the window no longer looks like `before`.
  bool changesSoon(const std::string& window, const Picture& before, const std::string& name) {
    return eventually([&] { return differingShare(screenshot(window, name), before) > 0.002; });
  }
};

TEST_F(PreviewDemo, TicksAndTurnedCardsShowAndStayInAScratchCopyThatIsGoneAtTheEnd) {
  const auto today = run({"add", "VelloquinHeute", "--family", "medium"});
  const auto learn = run({"add", "VelloquinLernen", "--family", "medium"});
  ASSERT_EQ(today.status, 0);
  ASSERT_EQ(learn.status, 0);
  const auto organiser = home.path() / "data";
  const auto before = filesBelow(organiser);

  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"desktop", "--preview", "--now", kNow, "--scheme", "light"}, env);
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(host.readUntil([](const std::string& log) { return log.find("2 Widgets") != std::string::npos; }, 60s))
      << host.out << host.err;
  EXPECT_NE(host.err.find("Vorschau mit Beispieldaten"), std::string::npos) << host.err;
  const fs::path scratch = home.path() / "run" / "velloquin-widgets" / ("demo-" + std::to_string(host.pid()));
  EXPECT_TRUE(fs::exists(scratch / "Widgets" / "snapshot.json"));

  const std::vector<std::string> drawToday = {"render", "VelloquinHeute", "--family", "medium"};
  const std::string todayWindow = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
  std::vector<std::string> previewToday = drawToday;
  previewToday.push_back("--preview");
  const Picture sample = offline(previewToday, "heute-beispiel");
  ASSERT_TRUE(showsSoon(todayWindow, sample, "heute-vorher"));
  clickButton(todayWindow, drawToday, "ToggleTaskIntent");
  EXPECT_TRUE(changesSoon(todayWindow, sample, "heute-nachher"));

  const std::vector<std::string> drawLearn = {"render", "VelloquinLernen", "--family", "medium"};
  const std::string learnWindow = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Mittel$"});
  const Picture card = screenshot(learnWindow, "lernen-vorher");
  clickButton(learnWindow, drawLearn, "RevealCardIntent");
  EXPECT_TRUE(changesSoon(learnWindow, card, "lernen-nachher"));

  // The tick was queued in the copy once its result was drawn (the pending look that
  // changed the picture first comes before the action runs); the organiser's folder got
  // nothing.
  ASSERT_TRUE(tracedSoon(host, "Mein Tag · Mittel", "Ergebnis gezeichnet")) << host.out;
  EXPECT_FALSE(filesBelow(scratch / "Widgets" / "Aktionen").empty());
  EXPECT_EQ(filesBelow(organiser), before);

  host.signal(SIGINT);
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_EQ(filesBelow(organiser), before);
}

}  // namespace
}  // namespace velloquin
