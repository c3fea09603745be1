// The desktop host ended while a click's action writes, by a signal or by losing its
// display: the action is finished with its overlay, and a preview's action never reaches
// the organiser's folder, whenever the end comes. The test holds the overlay's lock, as
// another writer would, to be sure the action is under way when the end comes.
#include <algorithm>
#include <set>

#include "app/on_screen_under_test.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;
using nlohmann::json;

/// One task due today among many for later: several megabytes, so that reading the
/// snapshot, which an action's overlay update does, takes a while.
std::string largeSnapshot() {
  std::string tasks = R"({"id": "t1", "title": "Protokoll abgeben", "done": false, "due": "2026-03-02"})";
  for (int i = 0; i < 40000; ++i) {
    tasks += R"(,{"id": "p)" + std::to_string(i) + R"(", "title": "Aufgabe für später mit einem längeren Titel )" +
             std::to_string(i) + R"(", "notes": ")" + std::string(60, 'n') + R"(", "done": false, "due": "2026-06-01"})";
  }
  return R"({"v": 1, "generatedAt": 1772442000000, "tasks": [)" + tasks + R"(],
    "today": {"date": "2026-03-02", "from": "09:00", "to": "17:00", "items": [],
              "due": [{"id": "t1", "title": "Protokoll abgeben", "late": false}]}})";
}

/// Every file below `folder`, with its size and time of change.
std::set<std::string> contents(const fs::path& folder) {
  std::set<std::string> all;
  std::error_code missing;
  for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
    std::error_code ignored;
    const auto size = entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0;
    const auto changed = fs::last_write_time(entry.path(), ignored).time_since_epoch().count();
    all.insert(entry.path().string() + " " + std::to_string(size) + " " + std::to_string(changed));
  }
  return all;
}

class DesktopEnding : public OnScreen {
 protected:
  void SetUp() override {
    OnScreen::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(widgetsFolder());
    std::ofstream(widgetsFolder() / "snapshot.json") << largeSnapshot();
    ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
  }

  /// The middle of the tick in Mein Tag, as drawn with or without `--preview`.
  std::pair<std::string, std::string> tick(bool preview) {
    const auto dump = home.path() / "heute.json";
    std::vector<std::string> args{"render", "VelloquinHeute", "--family", "medium", "--now", kNow, "--out", dump.string()};
    if (preview) args.push_back("--preview");
    EXPECT_EQ(run(args).status, 0);
    const json laidOut = json::parse(readAll(dump));
    const json* found = findIntent(laidOut, "ToggleTaskIntent");
    if (!found) {
      ADD_FAILURE() << "kein Haken";
      return {"0", "0"};
    }
    const auto& f = (*found)["frame"];
    const auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
    return {at(f["x"].get<double>() + f["width"].get<double>() / 2),
            at(f["y"].get<double>() + f["height"].get<double>() / 2)};
  }

  enum class End { signal, displayLost };

  /// Starts the host, ticks once and ends it (SIGTERM, or the X server killed): `delay`
  /// after the click, or without one while the tick's action is under way for certain,
  /// held at the overlay's lock until the host says its end waits for the action. Its
  /// exit status.
  int tickThenStop(bool preview, std::optional<std::chrono::milliseconds> delay, End end = End::signal) {
    const auto [x0, y0] = tick(preview);
    std::vector<std::string> args{"desktop", "--now", kNow, "--scheme", "light"};
    if (preview) args.push_back("--preview");
    Child host(VELLOQUIN_WIDGETS_PROGRAM, args, env);
    EXPECT_TRUE(host.readUntil([](const std::string& log) { return log.find("läuft: 1 Widget") != std::string::npos; },
                               60s))
        << host.out << host.err;
    const fs::path shared =
        preview ? socket().parent_path() / ("demo-" + std::to_string(host.pid())) / "Widgets" : widgetsFolder();
    std::optional<HeldOverlayLock> otherWriter;
    if (!delay) otherWriter.emplace(shared);
    const std::string window = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
    x({"/usr/bin/xdotool", "mousemove", "--window", window, x0, y0, "click", "1"});
    if (delay) {
      std::this_thread::sleep_for(*delay);
    } else {
      EXPECT_TRUE(eventually([&] {
        std::error_code missing;
        return fs::directory_iterator(shared / "Aktionen", missing) != fs::directory_iterator();
      })) << "the click did not reach the host";
    }
    if (end == End::signal) {
      host.signal(SIGTERM);
    } else {
      server->signal(SIGKILL);
      server->wait();
      server.reset();
    }
    if (otherWriter) {
      EXPECT_TRUE(tracedSoon(host, "Ende", "wartet auf die laufende Aktion")) << host.out << host.err;
      otherWriter.reset();
    }
    const int status = host.wait();
    EXPECT_NE(host.out.find("Host beendet"), std::string::npos) << host.out << host.err;
    EXPECT_FALSE(fs::exists(socket())) << "the request socket was left behind";
    EXPECT_EQ(host.err.find("Gdk-"), std::string::npos) << "the toolkit complained at the start or the end:\n" << host.err;
    return status;
  }

  void expectNoScratchLeft() {
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(socket().parent_path(), missing)) {
      EXPECT_NE(entry.path().filename().string().rfind("demo-", 0), 0u) << entry.path() << " left behind";
    }
  }

  /// The one action file the click wrote, and its entry in the overlay.
  void expectTheActionWithItsOverlay() {
    std::vector<json> actions;
    std::error_code missing;
    for (const auto& file : fs::directory_iterator(widgetsFolder() / "Aktionen", missing)) {
      actions.push_back(json::parse(readAll(file.path())));
    }
    ASSERT_EQ(actions.size(), 1u) << "the click did not reach the host before the end";
    const auto state = json::parse(readAll(widgetsFolder() / "widget-state.json"), nullptr, false);
    ASSERT_TRUE(state.is_object()) << "the action stands without its overlay";
    EXPECT_EQ(state["tasks"]["t1"]["action"], actions[0]["id"]);
  }
};

TEST_F(DesktopEnding, AnActionUnderWayIsFinishedWithItsOverlay) {
  EXPECT_EQ(tickThenStop(false, std::nullopt), 0);
  expectTheActionWithItsOverlay();
}

TEST_F(DesktopEnding, AnActionUnderWayIsFinishedWithItsOverlayWhenTheDisplayGoes) {
  EXPECT_EQ(tickThenStop(false, std::nullopt, End::displayLost), 0);
  expectTheActionWithItsOverlay();
}

TEST_F(DesktopEnding, APreviewStoppedWhileItsActionWritesNeverWritesOutsideItsCopy) {
  const auto before = contents(home.path() / "data");
  tick(true);  // drawn offline, the preview reads the organiser's folder and must leave it as it was
  EXPECT_EQ(contents(home.path() / "data"), before);
  // At moments from before the click arrives to after the action, and once for certain
  // while the action writes.
  for (const std::optional<int> delay : std::vector<std::optional<int>>{0, 30, 60, 90, 120, 150, 200, 300, std::nullopt}) {
    SCOPED_TRACE(delay ? std::to_string(*delay) + " ms" : "while the action writes");
    EXPECT_EQ(tickThenStop(true, delay ? std::optional(std::chrono::milliseconds(*delay)) : std::nullopt), 0);
    EXPECT_EQ(contents(home.path() / "data"), before);
    expectNoScratchLeft();
  }
}

TEST_F(DesktopEnding, APreviewWhoseDisplayGoesWhileItsActionWritesLeavesNoTrace) {
  const auto before = contents(home.path() / "data");
  EXPECT_EQ(tickThenStop(true, 60ms, End::displayLost), 0);
  EXPECT_EQ(contents(home.path() / "data"), before);
  expectNoScratchLeft();
}

}  // namespace
}  // namespace velloquin
