// The desktop host under a user's hands: one click is one action, whatever a double
// click or an impatient second click would land on, and the host keeps answering while
// a large snapshot is read.
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "app/on_screen_under_test.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;
using nlohmann::json;

/// Two tasks due today, so a second press on the first tick would land on the second
/// once the first is gone, and one question card.
std::string dueSnapshot(std::size_t paddingTasks = 0) {
  std::string tasks = R"({"id": "t1", "title": "Protokoll abgeben", "done": false, "due": "2026-03-02"},
                         {"id": "t2", "title": "Folien lesen", "done": false, "due": "2026-03-02"})";
  for (std::size_t i = 0; i < paddingTasks; ++i) {
    tasks += R"(,{"id": "p)" + std::to_string(i) + R"(", "title": "Aufgabe für später mit einem längeren Titel )" +
             std::to_string(i) + R"(", "done": false, "due": "2026-06-01"})";
  }
  return R"({"v": 1, "generatedAt": 1772442000000, "tasks": [)" + tasks + R"(],
    "today": {"date": "2026-03-02", "from": "09:00", "to": "17:00", "items": [],
              "due": [{"id": "t1", "title": "Protokoll abgeben", "late": false},
                      {"id": "t2", "title": "Folien lesen", "late": false}]},
    "learn": {"cards": [{"id": "k1", "deck": "Statistik", "type": "qa", "front": "Was misst der Median?",
                         "back": "Den mittleren Wert.", "due": 1772442000000, "isNew": false}]}})";
}

/// Asks the window's toolkit for an answer (the window manager's ping), which only its
/// main loop gives.
class WindowPing {
 public:
  WindowPing(const std::string& display, const std::string& window)
      : display_(XOpenDisplay(display.c_str())), window_(std::stoul(window)) {
    if (!display_) return;
    root_ = DefaultRootWindow(display_);
    protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    ping_ = XInternAtom(display_, "_NET_WM_PING", False);
    XSelectInput(display_, root_, SubstructureNotifyMask);
  }
  ~WindowPing() {
    if (display_) XCloseDisplay(display_);
  }
  WindowPing(const WindowPing&) = delete;
  WindowPing& operator=(const WindowPing&) = delete;

  /// How long the answer took; absent when none came within `patience`.
  std::optional<std::chrono::milliseconds> ping(std::chrono::milliseconds patience) {
    if (!display_) return std::nullopt;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = protocols_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping_);
    event.xclient.data.l[1] = ++stamp_;
    event.xclient.data.l[2] = static_cast<long>(window_);
    const auto start = std::chrono::steady_clock::now();
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XFlush(display_);
    while (true) {
      while (XPending(display_)) {
        XEvent answer;
        XNextEvent(display_, &answer);
        if (answer.type == ClientMessage && answer.xclient.data.l[0] == static_cast<long>(ping_) &&
            answer.xclient.data.l[1] == stamp_) {
          return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        }
      }
      const auto left = patience - (std::chrono::steady_clock::now() - start);
      if (left <= 0ms) return std::nullopt;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
    }
  }

 private:
  Display* display_;
  Window window_;
  Window root_ = 0;
  Atom protocols_ = 0;
  Atom ping_ = 0;
  long stamp_ = 0;
};

class DesktopUse : public OnScreen {
 protected:
  /// The middle of the first button running `intent` in the widget's layout.
  std::pair<std::string, std::string> button(const std::string& kind, const std::string& family,
                                             const std::string& intent) {
    const auto dump = home.path() / (kind + "-" + family + ".json");
    EXPECT_EQ(run({"render", kind, "--family", family, "--now", kNow, "--out", dump.string()}).status, 0);
    const json laidOut = json::parse(readAll(dump));
    const json* found = findIntent(laidOut, intent);
    if (!found) {
      ADD_FAILURE() << "kein Knopf für " << intent;
      return {"0", "0"};
    }
    const auto& f = (*found)["frame"];
    const auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
    return {at(f["x"].get<double>() + f["width"].get<double>() / 2),
            at(f["y"].get<double>() + f["height"].get<double>() / 2)};
  }

  /// The actions queued for the organiser, by type.
  std::vector<std::string> queuedActions() {
    std::vector<std::string> types;
    std::error_code missing;
    for (const auto& file : fs::directory_iterator(widgetsFolder() / "Aktionen", missing)) {
      const auto action = json::parse(readAll(file.path()), nullptr, false);
      types.push_back(action.is_object() ? action.value("type", "?") : "?");
    }
    std::sort(types.begin(), types.end());
    return types;
  }

  /// positions.json: every placed widget's place on its output.
  json positions() {
    return json::parse(readAll(home.path() / "state" / "velloquin-widgets" / "positions.json"), nullptr, false);
  }

  std::unique_ptr<Child> startHost(const std::string& started) {
    auto host = std::make_unique<Child>(VELLOQUIN_WIDGETS_PROGRAM,
                                        std::vector<std::string>{"desktop", "--now", kNow, "--scheme", "light"}, env);
    // Generous: the first round reads the snapshot, a large one on a busy machine takes long.
    EXPECT_TRUE(host->readUntil([&](const std::string& log) { return log.find(started) != std::string::npos; }, 180s))
        << host->out << host->err;
    return host;
  }
};

TEST_F(DesktopUse, ADoubleClickFastOrSlowRunsOneActionAndNeverTheOneBelow) {
  // With a double-click time of 2 s: 80 ms apart is the toolkit's own double click;
  // 2.1 s apart is slower than the setting but within the quarter more a slow hand gets,
  // and comes after the first action's result was drawn.
  constexpr int kDoubleClick = 2000;
  useDoubleClickTime(kDoubleClick);
  for (const std::string delay : {"80", "2100"}) {
    SCOPED_TRACE("presses " + delay + " ms apart");
    std::error_code gone;
    fs::remove_all(widgetsFolder(), gone);
    fs::create_directories(widgetsFolder());
    std::ofstream(widgetsFolder() / "snapshot.json") << dueSnapshot();
    for (const auto& folder : {home.path() / "config" / "velloquin-widgets", home.path() / "state" / "velloquin-widgets"}) {
      for (const auto& placed : fs::directory_iterator(folder, gone)) fs::remove(placed.path(), gone);
    }
    ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
    ASSERT_EQ(run({"add", "VelloquinLernen", "--family", "small"}).status, 0);
    const auto [tickX, tickY] = button("VelloquinHeute", "medium", "ToggleTaskIntent");
    const auto [revealX, revealY] = button("VelloquinLernen", "small", "RevealCardIntent");
    auto host = startHost("läuft: 2 Widgets");

    const std::string today = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
    x({"/usr/bin/xdotool", "mousemove", "--window", today, tickX, tickY, "click", "--repeat", "2", "--delay", delay,
       "1"});
    const std::string learn = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Klein$"});
    x({"/usr/bin/xdotool", "mousemove", "--window", learn, revealX, revealY, "click", "--repeat", "2", "--delay",
       delay, "1"});

    // Judged once the host took both releases on each widget and drew each action's
    // result: no later action can come of these presses.
    for (const char* title : {"Mein Tag · Mittel", "Lernkarten · Klein"}) {
      EXPECT_TRUE(host->readUntil([&](const std::string& out) {
        return traced(out, title, "Klick") + traced(out, title, "losgelassen") == 2 &&
               traced(out, title, "Ergebnis gezeichnet") >= 1;
      }, 60s)) << title << "\n" << host->out;
    }
    EXPECT_EQ(queuedActions(), std::vector<std::string>{"task.toggle"}) << "the card was graded or a task ticked twice";
    const auto state = json::parse(readAll(widgetsFolder() / "widget-state.json"), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state.value("reveal", ""), "k1");
    EXPECT_TRUE(state["tasks"].contains("t1"));
    EXPECT_FALSE(state["tasks"].contains("t2")) << "the second press ticked the row that moved up";

    host->signal(SIGTERM);
    EXPECT_EQ(host->wait(), 0) << host->err;
  }
}

TEST_F(DesktopUse, TwoDeliberateClicksRunTwoActions) {
  constexpr int kDoubleClick = 400;
  useDoubleClickTime(kDoubleClick);
  fs::create_directories(widgetsFolder());
  std::ofstream(widgetsFolder() / "snapshot.json") << dueSnapshot();
  ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
  const auto [tickX, tickY] = button("VelloquinHeute", "medium", "ToggleTaskIntent");
  auto host = startHost("läuft: 1 Widget (");
  const std::string today = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
  // The first tick's row goes; the second click, once the result was on screen for
  // longer than a slow double click, ticks the one that took its place.
  x({"/usr/bin/xdotool", "mousemove", "--window", today, tickX, tickY, "click", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "Ergebnis gezeichnet")) << host->out;
  std::this_thread::sleep_for(std::chrono::milliseconds(kDoubleClick + kDoubleClick / 4 + 100));
  x({"/usr/bin/xdotool", "click", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "Ergebnis gezeichnet", 2)) << host->out;
  EXPECT_EQ(traced(host->out, "Mein Tag · Mittel", "Klick"), 2u) << host->out;
  EXPECT_EQ(queuedActions(), (std::vector<std::string>{"task.toggle", "task.toggle"}));
  const auto state = json::parse(readAll(widgetsFolder() / "widget-state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["tasks"].contains("t1") && state["tasks"].contains("t2")) << state.dump();
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(DesktopUse, ALongPressDragsAndAWidgetDroppedBeyondTheEdgeComesBackInside) {
  ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
  auto host = startHost("läuft: 1 Widget (");
  const std::string today = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
  const auto positions = home.path() / "state" / "velloquin-widgets" / "positions.json";
  const auto placeOf = [&] {
    const auto all = json::parse(readAll(positions), nullptr, false);
    return all.is_object() && all.size() == 1 ? all.begin().value() : json();
  };
  ASSERT_EQ(placeOf().value("x", -1), 16) << readAll(positions);

  // Held still until the host picked it up, then pulled far past the right edge.
  x({"/usr/bin/xdotool", "mousemove", "--window", today, "100", "100", "mousedown", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "aufgenommen")) << host->out;
  x({"/usr/bin/xdotool", "mousemove", "1000", "300"});
  x({"/usr/bin/xdotool", "mousemove", "1250", "300", "mouseup", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "abgelegt")) << host->out;

  // Back inside the screen (1280 wide, a 364-point widget) with the gap from its edge, at
  // the height it was dropped.
  const json place = placeOf();
  EXPECT_EQ(place.value("x", -1), 1280 - 364 - 16) << place.dump();
  EXPECT_EQ(place.value("y", -1), 16 + 300 - 116) << place.dump();
  EXPECT_FALSE(place.value("output", "").empty()) << place.dump();
  std::string geometry;
  EXPECT_TRUE(eventually([&] {
    geometry = x({"/usr/bin/xdotool", "getwindowgeometry", today});
    return geometry.find("Position: 900,200") != std::string::npos;
  })) << geometry;
  // Nothing was clicked on the way.
  EXPECT_TRUE(queuedActions().empty());
  EXPECT_EQ(traced(host->out, "", "Klick"), 0u) << host->out;

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(DesktopUse, AWidgetDroppedOntoAnotherMovesOnToAClearSpot) {
  ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
  ASSERT_EQ(run({"add", "VelloquinLernen", "--family", "small"}).status, 0);
  auto host = startHost("läuft: 2 Widgets");
  const std::string today = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
  const std::string learn = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Klein$"});
  const json before = positions();

  // Picked up with a long press and let go over the middle of Mein Tag (at 16,16).
  x({"/usr/bin/xdotool", "mousemove", "--window", learn, "20", "20", "mousedown", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Lernkarten · Klein", "aufgenommen")) << host->out;
  x({"/usr/bin/xdotool", "mousemove", "150", "60"});
  x({"/usr/bin/xdotool", "mousemove", "200", "60", "mouseup", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Lernkarten · Klein", "abgelegt")) << host->out;

  const auto rect = [&](const std::string& window) {
    const std::string geometry = x({"/usr/bin/xdotool", "getwindowgeometry", "--shell", window});
    std::map<std::string, int> values;
    std::istringstream lines(geometry);
    for (std::string line; std::getline(lines, line);) {
      if (const auto eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    return values;
  };
  const auto overlap = [&] {
    const auto a = rect(today), b = rect(learn);
    return a.at("X") < b.at("X") + b.at("WIDTH") && b.at("X") < a.at("X") + a.at("WIDTH") &&
           a.at("Y") < b.at("Y") + b.at("HEIGHT") && b.at("Y") < a.at("Y") + a.at("HEIGHT");
  };
  // Where the host put it shows once the server applied the move.
  EXPECT_TRUE(eventually([&] { return !overlap(); })) << "Lernkarten covers Mein Tag: " << positions().dump();
  EXPECT_NE(positions(), before) << "the drop was not kept";
  EXPECT_TRUE(queuedActions().empty());
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(DesktopUse, WidgetsAddedToAFullScreenEachShowAtTheirOwnPlace) {
  // Six large widgets fill the 1280 × 800 screen.
  for (const char* kind : {"VelloquinHeute", "VelloquinToDos", "VelloquinWeiter", "VelloquinKalender",
                           "VelloquinProjekte", "VelloquinLernen"}) {
    ASSERT_EQ(run({"add", kind, "--family", "large"}).status, 0);
  }
  // Every widget's place is final once the host checked where its window really is.
  const auto allChecked = [&](Child& host) {
    return host.readUntil([&](const std::string& out) {
      const json all = positions();
      if (!all.is_object() || all.size() != 9) return false;
      return std::all_of(all.items().begin(), all.items().end(), [&](const auto& placed) {
        return out.find("(" + placed.key() + "): Platz geprüft") != std::string::npos;
      });
    }, 60s);
  };
  auto host = startHost("läuft: 6 Widgets");
  ASSERT_TRUE(eventually([&] { return positions().size() == 6; })) << positions().dump();
  for (const char* kind : {"VelloquinHeute", "VelloquinKalender", "VelloquinProjekte"}) {
    const auto count = positions().size();
    ASSERT_EQ(run({"add", kind, "--family", "large"}).status, 0);
    ASSERT_TRUE(eventually([&] { return positions().size() == count + 1; })) << positions().dump();
  }
  ASSERT_TRUE(allChecked(*host)) << host->out;
  const json placed = positions();
  ASSERT_EQ(placed.size(), 9u) << placed.dump();
  // No two corners so close that one widget hides the other but for a sliver.
  for (auto first = placed.begin(); first != placed.end(); ++first) {
    EXPECT_TRUE(first.value().value("x", -1) >= 0 && first.value().value("x", 9999) + 364 <= 1280 &&
                first.value().value("y", -1) >= 0 && first.value().value("y", 9999) + 376 <= 800)
        << first.value().dump();
    for (auto second = std::next(first); second != placed.end(); ++second) {
      EXPECT_FALSE(std::abs(first.value().value("x", 0) - second.value().value("x", 0)) < 8 &&
                   std::abs(first.value().value("y", 0) - second.value().value("y", 0)) < 8)
          << first.value().dump() << " hides " << second.value().dump();
    }
  }
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;

  // After a restart every widget is where it was.
  auto again = startHost("läuft: 9 Widgets");
  EXPECT_TRUE(allChecked(*again)) << again->out;
  EXPECT_EQ(positions(), placed);
  again->signal(SIGTERM);
  EXPECT_EQ(again->wait(), 0) << again->err;
}

TEST_F(DesktopUse, AWindowAnotherClientDestroysIsShownAgain) {
  ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
  auto host = startHost("läuft: 1 Widget (");
  const std::string shown = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});

  // As a window manager that ends takes its frames, and the windows inside them, along.
  Display* other = XOpenDisplay(display.c_str());
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, std::stoul(shown));
  XCloseDisplay(other);

  std::string again;
  eventually([&] {
    again = run({"search", "--onlyvisible", "--name", "^Mein Tag · Mittel$"}, "/usr/bin/xdotool").out;
    while (!again.empty() && again.back() == '\n') again.pop_back();
    return !again.empty() && again != shown;
  });
  EXPECT_FALSE(again.empty()) << "the widget vanished";
  EXPECT_NE(again, shown);
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
  EXPECT_EQ(host->err.find("Gdk-"), std::string::npos) << host->err;
}

TEST_F(DesktopUse, StaysResponsiveAndIgnoresClicksWhileALargeSnapshotIsRead) {
  constexpr int kDoubleClick = 400;
  useDoubleClickTime(kDoubleClick);
  fs::create_directories(widgetsFolder());
  const std::string large = dueSnapshot(320'000);
  ASSERT_GT(large.size(), 32u << 20);
  std::ofstream(widgetsFolder() / "snapshot.json") << large;
  ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "medium"}).status, 0);
  const auto [tickX, tickY] = button("VelloquinHeute", "medium", "ToggleTaskIntent");
  auto host = startHost("läuft: 1 Widget (");
  const std::string today = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
  WindowPing ping(display, today);
  ASSERT_TRUE(ping.ping(60s)) << "the toolkit answers no ping";

  // The organiser's next large snapshot, written now: the lock below is held only while
  // the tick must stay pending, well within what an action waits for it.
  const auto written = widgetsFolder() / "snapshot.json.neu";
  std::ofstream(written) << dueSnapshot(330'000);

  // The tick's action waits at the overlay's lock, another writer's for now: the widget
  // is pending for as long as the lock is held. A second click after the double-click
  // time lands while it is pending.
  HeldOverlayLock otherWriter(widgetsFolder());
  x({"/usr/bin/xdotool", "mousemove", "--window", today, tickX, tickY, "click", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "Klick")) << host->out;
  ASSERT_TRUE(eventually([&] { return !queuedActions().empty(); })) << "the tick's action never began";
  std::this_thread::sleep_for(std::chrono::milliseconds(kDoubleClick + kDoubleClick / 4 + 100));
  x({"/usr/bin/xdotool", "click", "1"});
  ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "losgelassen, kein Klick")) << host->out;

  // Meanwhile the organiser put the new large snapshot in place. Let go, the round after
  // the action reads it and shows it; the main loop answers meanwhile. A main loop that
  // read it itself would hold a ping for as long as the reading takes, so the slowest
  // answer is judged against how long the reading took here, not against a fixed figure.
  fs::rename(written, widgetsFolder() / "snapshot.json");
  const auto released = std::chrono::steady_clock::now();
  otherWriter.release();
  std::chrono::milliseconds slowest{0};
  const auto drawn = [](const std::string& out) { return traced(out, "Mein Tag · Mittel", "Ergebnis gezeichnet") > 0; };
  // Paced: pings back to back would keep the main loop from its idle work.
  while (!host->readUntil(drawn, 20ms)) {
    ASSERT_LT(std::chrono::steady_clock::now() - released, 120s) << "the tick's result was never drawn\n" << host->out << host->err;
    const auto answer = ping.ping(60s);
    ASSERT_TRUE(answer) << "the main loop stopped answering";
    slowest = std::max(slowest, *answer);
  }
  const auto reading = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - released);
  EXPECT_LT(slowest * 2, reading) << "the main loop was blocked while the snapshot was read: slowest answer "
                                  << slowest.count() << " ms while reading took " << reading.count() << " ms";
  EXPECT_EQ(queuedActions(), std::vector<std::string>{"task.toggle"});
  const auto state = json::parse(readAll(widgetsFolder() / "widget-state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["tasks"].contains("t1"));
  EXPECT_FALSE(state["tasks"].contains("t2")) << "the second click ticked the row that moved up";

  // The end comes at once, even with a large snapshot in memory: sooner than one read.
  host->signal(SIGTERM);
  const auto signalled = std::chrono::steady_clock::now();
  EXPECT_TRUE(host->readUntil([](const std::string& log) { return log.find("Host beendet") != std::string::npos; },
                              60s));
  const auto ending = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
  EXPECT_LT(ending, reading) << "ending took " << ending.count() << " ms, reading " << reading.count() << " ms";
  EXPECT_EQ(host->wait(), 0) << host->err;
  EXPECT_FALSE(fs::exists(socket()));
}

}  // namespace
}  // namespace velloquin
