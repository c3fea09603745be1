// A placed widget's right-click menu and the windows it opens, under a user's hands: a
// size chosen there redraws the widget at that size and is kept, "Entfernen" takes it off
// the screen and out of the list, "Widgets hinzufügen …" places a new one, and a deck
// chosen in "Widget bearbeiten …" is what the widget then shows.
#include <X11/Xlib.h>

#include <functional>
#include <map>

#include "app/on_screen_under_test.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;
using nlohmann::json;

// Two decks, so the edit window has one to choose, and a card due in each.
constexpr const char* kTwoDecks = R"({
  "v": 1, "generatedAt": 1772442000000,
  "learn": {"decks": [{"name": "Statistik", "total": 1, "due": 1, "fresh": 0},
                      {"name": "Methoden", "total": 1, "due": 1, "fresh": 0}],
            "cards": [{"id": "k1", "deck": "Statistik", "type": "qa", "front": "Was misst der Median?",
                       "back": "Den mittleren Wert.", "due": 1772442000000, "isNew": false},
                      {"id": "k2", "deck": "Methoden", "type": "qa", "front": "Was ist eine Stichprobe?",
                       "back": "Ein Teil der Grundgesamtheit.", "due": 1772442000000, "isNew": false}]}
})";

class WidgetMenuUse : public OnScreen {
 protected:
  void SetUp() override {
    OnScreen::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(widgetsFolder());
    std::ofstream(widgetsFolder() / "snapshot.json") << kTwoDecks;
  }

  /// The placed widgets as the list of installed widgets holds them.
  json installed() {
    return json::parse(readAll(home.path() / "config" / "velloquin-widgets" / "installed.json"), nullptr, false);
  }
  /// positions.json: every placed widget's place on its output.
  json positions() {
    return json::parse(readAll(home.path() / "state" / "velloquin-widgets" / "positions.json"), nullptr, false);
  }

  /// Whether `done` comes true within `patience`, asked every 50 ms.
  static bool soon(const std::function<bool()>& done, std::chrono::milliseconds patience = 15s) {
    for (const auto until = std::chrono::steady_clock::now() + patience;; std::this_thread::sleep_for(50ms)) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
    }
  }

  /// The windows on screen whose title is exactly `title`.
  std::vector<std::string> windowsNamed(const std::string& title) {
    const auto found = run({"search", "--onlyvisible", "--name", "^" + title + "$"}, "/usr/bin/xdotool");
    std::vector<std::string> ids;
    std::istringstream lines(found.out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) ids.push_back(line);
    }
    return ids;
  }

  /// The one window on screen titled exactly `title`, once it shows; empty if none does.
  std::string shownSoon(const std::string& title) {
    std::string found;
    soon([&] {
      const auto ids = windowsNamed(title);
      if (ids.size() == 1) found = ids.front();
      return !found.empty();
    });
    EXPECT_FALSE(found.empty()) << "no window „" << title << "“";
    return found;
  }

  /// Closes a window as its close button would (the window manager's delete request),
  /// and waits until it is gone.
  void closeWindow(const std::string& window, const std::string& title) {
    Display* x11 = XOpenDisplay(display.c_str());
    ASSERT_NE(x11, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(x11, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x11, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x11, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(x11);
    EXPECT_TRUE(soon([&] { return windowsNamed(title).empty(); })) << "„" << title << "“ stays open";
  }

  std::unique_ptr<Child> startHost(const std::string& started) {
    auto host = std::make_unique<Child>(VELLOQUIN_WIDGETS_PROGRAM,
                                        std::vector<std::string>{"desktop", "--now", kNow, "--scheme", "light"}, env);
    EXPECT_TRUE(host->readUntil([&](const std::string& log) { return log.find(started) != std::string::npos; }, 20s))
        << host->out << host->err;
    return host;
  }

  /// Opens the widget's menu with a right click and picks an item with the keyboard:
  /// `keys` move from no item (Down reaches the first, Up the last), Return picks.
  void choose(const std::string& window, const std::vector<std::string>& keys) {
    const std::string before = x({"/usr/bin/xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""});
    x({"/usr/bin/xdotool", "mousemove", "--window", window, "40", "40", "click", "3"});
    // The menu is a window of its own; once it shows, the pointer leaves it, so that no
    // item is chosen by where the pointer happens to be.
    ASSERT_TRUE(soon([&] {
      return x({"/usr/bin/xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""}) != before;
    })) << "no menu";
    x({"/usr/bin/xdotool", "mousemove", "1270", "790"});
    std::vector<std::string> typing{"/usr/bin/xdotool", "key", "--delay", "50"};
    typing.insert(typing.end(), keys.begin(), keys.end());
    typing.push_back("Return");
    x(typing);
  }
};

TEST_F(WidgetMenuUse, ASizeChosenInTheMenuRedrawsTheWidgetAtThatSizeAndIsKept) {
  ASSERT_EQ(run({"add", "VelloquinLernen", "--family", "small"}).status, 0);
  auto host = startHost("läuft: 1 Widget (");
  const std::string small = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Klein$"});
  const std::string id = installed()[0].value("id", "");

  // Below "Widget bearbeiten …" come the sizes; the one the widget has cannot be chosen.
  choose(small, {"Down", "Down"});
  ASSERT_TRUE(soon([&] { return windowsNamed("Lernkarten · Mittel").size() == 1; })) << host->err;
  const std::string medium = windowsNamed("Lernkarten · Mittel").front();
  EXPECT_TRUE(
      showsSoon(medium, offline({"render", "VelloquinLernen", "--family", "medium"}, "mittel"), "schirm-mittel"));
  EXPECT_TRUE(windowsNamed("Lernkarten · Klein").empty());
  const json placed = installed();
  ASSERT_EQ(placed.size(), 1u) << placed.dump();
  EXPECT_EQ(placed[0].value("id", ""), id);
  EXPECT_EQ(placed[0].value("family", ""), "systemMedium");
  EXPECT_TRUE(positions().contains(id)) << positions().dump();

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
  EXPECT_EQ(host->err.find("konnte nicht"), std::string::npos) << host->err;
}

TEST_F(WidgetMenuUse, RemoveTakesTheWidgetAwayAndAddPlacesANewOne) {
  ASSERT_EQ(run({"add", "VelloquinLernen", "--family", "small"}).status, 0);
  ASSERT_EQ(run({"add", "VelloquinHeute", "--family", "small"}).status, 0);
  auto host = startHost("läuft: 2 Widgets");
  const std::string learn = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Klein$"});
  ASSERT_TRUE(soon([&] { return positions().size() == 2; })) << positions().dump();

  // "Entfernen" is the last item but one.
  choose(learn, {"Up", "Up"});
  ASSERT_TRUE(soon([&] { return windowsNamed("Lernkarten · Klein").empty(); })) << host->err;
  const json left = installed();
  ASSERT_EQ(left.size(), 1u) << left.dump();
  EXPECT_EQ(left[0].value("kind", ""), "VelloquinHeute");
  EXPECT_TRUE(soon([&] { return positions().size() == 1; })) << positions().dump();
  EXPECT_EQ(windowsNamed("Mein Tag · Klein").size(), 1u);

  // "Widgets hinzufügen …", the last item, opens the window with every widget in the
  // bundle's order; the first size button there places a Mein Tag.
  const std::string today = windowsNamed("Mein Tag · Klein").front();
  choose(today, {"Up"});
  const std::string adding = shownSoon("Widgets hinzufügen");
  ASSERT_FALSE(adding.empty());
  x({"/usr/bin/xdotool", "windowfocus", adding});
  x({"/usr/bin/xdotool", "key", "--window", adding, "--delay", "50", "Tab", "space"});
  ASSERT_TRUE(soon([&] { return installed().size() == 2; })) << installed().dump() << host->err;
  const json added = installed()[1];
  EXPECT_EQ(added.value("kind", ""), "VelloquinHeute");
  closeWindow(adding, "Widgets hinzufügen");
  const std::map<std::string, std::string> label = {{"systemSmall", "Klein"},
                                                    {"systemMedium", "Mittel"},
                                                    {"systemLarge", "Groß"},
                                                    {"systemExtraLarge", "Extragroß"}};
  ASSERT_TRUE(label.count(added.value("family", ""))) << added.dump();
  const std::string shown = shownSoon("Mein Tag · " + label.at(added.value("family", "")));
  ASSERT_FALSE(shown.empty()) << "the new widget is not on screen";
  EXPECT_TRUE(showsSoon(
      shown, offline({"render", "VelloquinHeute", "--family", added.value("family", "")}, "neu"),
      "schirm-neu"));
  EXPECT_TRUE(soon([&] { return positions().size() == 2 && positions().contains(added.value("id", "")); }))
      << positions().dump();

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
  EXPECT_EQ(host->err.find("konnte nicht"), std::string::npos) << host->err;
}

TEST_F(WidgetMenuUse, ADeckChosenInTheEditWindowIsWhatTheWidgetShows) {
  ASSERT_EQ(run({"add", "VelloquinLernen", "--family", "medium"}).status, 0);
  auto host = startHost("läuft: 1 Widget (");
  const std::string widget = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Mittel$"});
  const std::string id = installed()[0].value("id", "");
  EXPECT_TRUE(
      showsSoon(widget, offline({"render", "VelloquinLernen", "--family", "medium"}, "alle"), "schirm-alle"));

  // "Widget bearbeiten …", the first item, opens the edit window: the size, then the
  // list of decks with "Keine Auswahl" chosen. Moving down that list chooses a deck.
  choose(widget, {"Down"});
  const std::string editing = shownSoon("Widget bearbeiten – Lernkarten");
  ASSERT_FALSE(editing.empty());
  x({"/usr/bin/xdotool", "windowfocus", editing});
  x({"/usr/bin/xdotool", "key", "--window", editing, "--delay", "50", "Tab", "Tab", "Down"});
  ASSERT_TRUE(soon([&] {
    const json placed = installed();
    return placed.size() == 1 && placed[0]["configuration"].value("deck", "") != "";
  })) << installed().dump();
  const std::string deck = installed()[0]["configuration"].value("deck", "");
  EXPECT_TRUE(deck == "Statistik" || deck == "Methoden") << deck;
  EXPECT_EQ(installed()[0].value("id", ""), id);
  // The edit window lies over the widget; closed, the widget shows that deck's card.
  closeWindow(editing, "Widget bearbeiten – Lernkarten");
  EXPECT_TRUE(showsSoon(
      widget, offline({"render", "VelloquinLernen", "--family", "medium", "--set", "deck=" + deck}, "eine"),
      "schirm-eine"));
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
  EXPECT_EQ(host->err.find("konnte nicht"), std::string::npos) << host->err;
}

}  // namespace
}  // namespace velloquin
