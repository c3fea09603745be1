// The desktop host on GNOME's compositor (headless mutter, the widgets through its
// XWayland): six widgets at their kept places, also after a restart, below an ordinary
// X client, moved by a long press and kept there, and a clean end when the compositor
// ends. Where XWayland refuses the host, it runs on the Wayland display and says why.
// Skipped where mutter is missing.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "app/on_screen_under_test.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;

// Paths of the outside tools; SetUp skips the whole test as soon as any one of them is absent.
const std::string kMutter = "/usr/bin/mutter";
const std::string kDbusRunSession = "/usr/bin/dbus-run-session";
const std::string kXdotool = "/usr/bin/xdotool";
const std::string kXprop = "/usr/bin/xprop";
const std::string kXeyes = "/usr/bin/xeyes";

// One mapped window as xdotool reports it; a field stays 0 when no geometry line sets it.
struct Placed {
  std::string title;
  int x = 0, y = 0, width = 0, height = 0;
};

// Each test gets six placed widgets over a busy day's snapshot and a fresh headless mutter whose X
// and Wayland displays are written into `env` for the host.
class OnGnome : public Extension {
 protected:
  void SetUp() override {
    Extension::SetUp();
    for (const auto& tool : {kMutter, kDbusRunSession, kXdotool, kXprop, kXeyes}) {
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " fehlt";
    }
    fs::create_directories(widgetsFolder());
    fs::copy_file(fs::path(VELLOQUIN_TESTDATA) / "busy_day_snapshot.json", widgetsFolder() / "snapshot.json");
    // One medium and five small widgets; the tests wait for "6 Widgets" and six windows, so this
    // count must stay in step with them.
    for (const auto& [kind, family] : std::vector<std::pair<std::string, std::string>>{
             {"VelloquinHeute", "medium"}, {"VelloquinToDos", "small"}, {"VelloquinWeiter", "small"},
             {"VelloquinKalender", "small"}, {"VelloquinProjekte", "small"}, {"VelloquinLernen", "small"}}) {
      const auto added = run({"add", kind, "--family", family});
      ASSERT_EQ(added.status, 0) << added.err;
    }
    // The host's running account says when a widget was picked up, dropped and its place checked.
    env.push_back("VELLOQUIN_WIDGETS_TRACE=1");
    // Started last, so the display variables it adds to `env` come after the trace switch and
    // replace any from a compositor before.
    ASSERT_TRUE(startCompositor());
  }
  void TearDown() override { stopCompositor(); }

  /// A new compositor (the one before ended), ready once its X display answers.
  bool startCompositor() {
    stopCompositor();
    // Every start gets its own runtime folder, numbered by `compositorsStarted`, so a restarted
    // mutter never meets the sockets or auth file of the one before; XDG_RUNTIME_DIR must be
    // owner-only.
    const fs::path run = compositorHome.path() / ("run-" + std::to_string(++compositorsStarted));
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all);
    // dbus-run-session gives mutter a session bus of its own; mutter sees only PATH, HOME and the
    // runtime folder, not the test's `env`.
    compositor = std::make_unique<Child>(
        kDbusRunSession,
        std::vector<std::string>{"--", kMutter, "--wayland", "--headless", "--virtual-monitor", "1280x800",
                                 "--wayland-display=wayland-0"},
        std::vector<std::string>{"PATH=/usr/bin:/bin", "HOME=" + compositorHome.path().string(),
                                 "XDG_RUNTIME_DIR=" + run.string()});
    const std::string said = "Using public X11 display ";
    // The predicate ignores its argument and looks at the stderr gathered so far, since mutter
    // announces its X display on stderr.
    if (!compositor->readUntil([&](const std::string&) { return compositor->err.find(said) != std::string::npos; },
                               60s)) {
      ADD_FAILURE() << "mutter: " << compositor->err;
      return false;
    }
    const auto at = compositor->err.find(said) + said.size();
    // The name runs to the first comma, space or newline, e.g. "Using public X11 display :1, ..."
    // gives ":1".
    display = compositor->err.substr(at, compositor->err.find_first_of(", \n", at) - at);
    fs::path authority;
    std::error_code missing;
    // XWayland's cookie file is found by prefix; if none is there, XAUTHORITY is set empty.
    for (const auto& entry : fs::directory_iterator(run, missing)) {
      if (entry.path().filename().string().rfind(".mutter-Xwaylandauth.", 0) == 0) authority = entry.path();
    }
    // Dropping earlier entries keeps `env` from holding two DISPLAYs after a restart; GDK_BACKEND
    // and the bus address are removed and not put back, so the host picks its backend and gets no
    // session bus.
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& e) {
                               return e.rfind("DISPLAY=", 0) == 0 || e.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                                      e.rfind("XAUTHORITY=", 0) == 0 || e.rfind("GDK_BACKEND=", 0) == 0 ||
                                      e.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0;
                             }),
              env.end());
    env.push_back("DISPLAY=" + display);
    env.push_back("XAUTHORITY=" + authority.string());
    env.push_back("WAYLAND_DISPLAY=" + (run / "wayland-0").string());
    // XWayland answers once it is up.
    if (eventually([&] { return Extension::run({"getmouselocation"}, kXdotool).status == 0; })) return true;
    ADD_FAILURE() << "XWayland " << display << " antwortet nicht";
    return false;
  }

  /// mutter itself ends; the message bus it ran on follows.
  void endCompositor(int signal) {
    if (!compositor) return;
    // Only the direct children of dbus-run-session get the signal, read from its main thread's
    // /proc children list; waiting on dbus-run-session then covers its own exit once mutter is
    // gone.
    const std::string children = readAll(fs::path("/proc") / std::to_string(compositor->pid()) / "task" /
                                          std::to_string(compositor->pid()) / "children");
    std::istringstream pids(children);
    for (pid_t pid; pids >> pid;) ::kill(pid, signal);
    compositor->wait();
    compositor.reset();
  }

  void stopCompositor() { endCompositor(SIGTERM); }

  // A missing start line only records a failure; the host is returned either way, so callers go on
  // against it.
  std::unique_ptr<Child> startHost(const std::string& started = "läuft: 6 Widgets (X11") {
    auto host = std::make_unique<Child>(VELLOQUIN_WIDGETS_PROGRAM,
                                        std::vector<std::string>{"desktop", "--now", kNow, "--scheme", "light"}, env);
    EXPECT_TRUE(host->readUntil([&](const std::string& log) { return log.find(started) != std::string::npos; }, 60s))
        << host->out << host->err;
    return host;
  }

  // The exit status is dropped, and trailing newlines are cut so the output can serve as a window
  // id.
  std::string xdotool(const std::vector<std::string>& args) {
    const auto outcome = run(args, kXdotool);
    std::string out = outcome.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  /// The widgets' windows by title, where the X server has them; empty until all six are mapped.
  std::map<std::string, Placed> windows() {
    std::map<std::string, Placed> found;
    // Every widget title holds " · "; the map is keyed by window id, so two windows with one title
    // both stay in it.
    std::istringstream ids(xdotool({"search", "--onlyvisible", "--name", " · "}));
    for (std::string id; ids >> id;) {
      Placed placed{xdotool({"getwindowname", id})};
      std::istringstream shell(xdotool({"getwindowgeometry", "--shell", id}));
      for (std::string line; std::getline(shell, line);) {
        // Gives -1 for any line not starting with `key`, which leaves that field as it was; "X="
        // does not match "WIDTH=" because the match is at the line's start.
        const auto value = [&](const char* key) { return line.rfind(key, 0) == 0 ? std::stoi(line.substr(std::strlen(key))) : -1; };
        if (int v = value("X="); v >= 0) placed.x = v;
        if (int v = value("Y="); v >= 0) placed.y = v;
        if (int v = value("WIDTH="); v >= 0) placed.width = v;
        if (int v = value("HEIGHT="); v >= 0) placed.height = v;
      }
      found[id] = placed;
    }
    return found;
  }

  /// Waits until six windows are mapped and each is where positions.json says; the host's
  /// account tells why where they are not.
  std::map<std::string, Placed> atTheirPlacesSoon(Child& host) {
    std::map<std::string, Placed> shown;
    const bool placed = eventually([&] {
      shown = windows();
      const json kept = json::parse(readAll(positionsFile()), nullptr, false);
      if (shown.size() != 6 || !kept.is_object() || kept.size() != 6) return false;
      // Matched as multisets of corners, because positions.json keys are not X window ids; two
      // widgets that swapped places would still pass.
      std::multiset<std::pair<int, int>> keptPoints, shownPoints;
      for (const auto& [id, place] : kept.items()) keptPoints.insert({place.value("x", -1), place.value("y", -1)});
      for (const auto& [id, window] : shown) shownPoints.insert({window.x, window.y});
      return keptPoints == shownPoints;
    });
    if (!placed) {
      // A false predicate with no wait only drains what the host has written so far, so its output
      // shows up in the failure.
      host.readUntil([](const std::string&) { return false; }, 0ms);
      std::string seen;
      for (const auto& [id, window] : shown) {
        seen += window.title + " (" + std::to_string(window.x) + "," + std::to_string(window.y) + ")\n";
      }
      ADD_FAILURE() << "nicht an ihren Plätzen: " << readAll(positionsFile()) << "gezeigt:\n"
                    << seen << host.out << host.err;
    }
    return shown;
  }

  static void expectNoneOverlapping(const std::map<std::string, Placed>& shown) {
    for (const auto& [a, one] : shown) {
      for (const auto& [b, other] : shown) {
        // `a < b` checks each pair once; the strict comparisons let touching edges pass, e.g. x=0
        // width 100 against x=100 gives 100 < 100, false, so no overlap.
        if (a < b) {
          EXPECT_FALSE(one.x < other.x + other.width && other.x < one.x + one.width &&
                       one.y < other.y + other.height && other.y < one.y + one.height)
              << one.title << " covers " << other.title;
        }
      }
    }
  }

  /// Window ids, bottom first, as the window manager stacks them.
  std::vector<unsigned long> stacking() {
    const auto listed = run({"-root", "_NET_CLIENT_LIST_STACKING"}, kXprop).out;
    std::vector<unsigned long> ids;
    // Each "0x" starts a hex id; the search resumes two characters on, past that prefix.
    for (auto at = listed.find("0x"); at != std::string::npos; at = listed.find("0x", at + 2)) {
      ids.push_back(std::stoul(listed.substr(at), nullptr, 16));
    }
    return ids;
  }

  fs::path positionsFile() const { return home.path() / "state" / "velloquin-widgets" / "positions.json"; }

  // Separate from `home`, so mutter's own files never mix with the host's data and state.
  TemporaryFolder compositorHome;
  int compositorsStarted = 0;
  std::unique_ptr<Child> compositor;
  std::string display;
};

TEST_F(OnGnome, WidgetsKeepTheirPlacesStayBelowMoveAndEndCleanly) {
  auto host = startHost();
  const auto first = atTheirPlacesSoon(*host);
  ASSERT_EQ(first.size(), 6u);
  expectNoneOverlapping(first);

  // An ordinary window over them stays over them.
  Child eyes(kXeyes, {"-geometry", "600x400+0+0"}, env);
  std::vector<unsigned long> order;
  // At least seven stacked clients means xeyes is mapped; the assert then demands exactly seven.
  eventually([&] { return (order = stacking()).size() >= 7; });
  ASSERT_EQ(order.size(), 7u) << "xeyes is not shown";
  for (const auto& [id, window] : first) {
    // xdotool prints ids in decimal and stacking() parses hex, so both land on the same numbers.
    const auto at = std::find(order.begin(), order.end(), std::stoul(id));
    ASSERT_NE(at, order.end()) << window.title;
    // Bottom first, with xeyes the seventh: every widget index must be 0 to 5.
    EXPECT_LT(at - order.begin(), 6) << window.title << " is over xeyes";
  }
  eyes.signal(SIGTERM);
  eyes.wait();
  eventually([&] { return stacking().size() <= 6; });
  ASSERT_EQ(stacking().size(), 6u) << "xeyes is still shown";

  // Picked up by a long press (it follows the pointer once the host says so), moved clear, kept.
  const auto learn = std::find_if(first.begin(), first.end(),
                                  [](const auto& window) { return window.second.title.rfind("Lernkarten", 0) == 0; });
  ASSERT_NE(learn, first.end());
  const std::string learnId = learn->first;
  const Placed from = learn->second;
  // Pressed 80 points inside the widget's corner, then held down until the host traces the
  // pick-up.
  const int pressX = from.x + 80, pressY = from.y + 80;
  xdotool({"mousemove", std::to_string(pressX), std::to_string(pressY), "mousedown", "1"});
  ASSERT_TRUE(tracedSoon(*host, from.title, "aufgenommen")) << "a long press does not pick the widget up\n"
                                                             << host->out << host->err;
  const int toX = 600, toY = 500;
  // Ten steps end with the pointer at (680,580), so with the 80-point offset kept the corner is
  // dropped at (600,500).
  for (int step = 1; step <= 10; ++step) {
    xdotool({"mousemove", std::to_string(pressX + (toX - from.x) * step / 10),
             std::to_string(pressY + (toY - from.y) * step / 10)});
  }
  xdotool({"mouseup", "1"});
  const std::string there = "(" + std::to_string(toX) + "," + std::to_string(toY) + ")";
  ASSERT_TRUE(tracedSoon(*host, from.title, "abgelegt " + there)) << host->out << host->err;
  ASSERT_TRUE(tracedSoon(*host, from.title, "Platz geprüft " + there)) << host->out << host->err;
  auto moved = atTheirPlacesSoon(*host);
  EXPECT_EQ(moved[learnId].x, toX);
  EXPECT_EQ(moved[learnId].y, toY);
  // Kept byte for byte to show the restart rewrites nothing.
  const std::string kept = readAll(positionsFile());

  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;

  // The same places after a restart.
  host = startHost();
  // Keyed by title, because a restarted host maps new windows with new ids.
  std::map<std::string, Placed> again;
  for (const auto& [id, window] : atTheirPlacesSoon(*host)) again[window.title] = window;
  for (const auto& [id, window] : moved) {
    EXPECT_EQ(again[window.title].x, window.x) << window.title;
    EXPECT_EQ(again[window.title].y, window.y) << window.title;
  }
  EXPECT_EQ(readAll(positionsFile()), kept);

  // The compositor ending ends the host.
  endCompositor(SIGTERM);
  const bool said =
      host->readUntil([](const std::string& log) { return log.find("Host beendet") != std::string::npos; }, 60s);
  // Killed if the end is never reported, so the wait below cannot hang the test.
  if (!said) host->signal(SIGKILL);
  EXPECT_TRUE(said) << host->out << host->err;
  EXPECT_EQ(host->wait(), 0) << host->err;
}

TEST_F(OnGnome, RefusedByXWaylandTheHostRunsOnWaylandAndSaysWhy) {
  // Kept now because the refusal notice must name this very display.
  const std::string refused = display;
  // Both displays set, the X server refusing us: the compositor itself still takes us.
  std::replace_if(env.begin(), env.end(), [](const std::string& e) { return e.rfind("XAUTHORITY=", 0) == 0; },
                  "XAUTHORITY=" + (home.path() / "keine-Berechtigung").string());
  // A cookie path that holds no cookie makes XWayland refuse; the host must still start, in plain
  // windows.
  auto host = startHost("läuft: 6 Widgets (einfache Fenster)");
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0) << host->err;
  EXPECT_NE(host->err.find("Die X-Anzeige " + refused + " (XWayland) hat die Verbindung abgewiesen"),
            std::string::npos)
      << host->err;

  // Without DISPLAY the notice says that is what is missing.
  env.erase(std::remove_if(env.begin(), env.end(), [](const std::string& e) { return e.rfind("DISPLAY=", 0) == 0; }),
            env.end());
  // Only DISPLAY goes; WAYLAND_DISPLAY stays, because the prefix match is at the start of each
  // entry.
  host = startHost("läuft: 6 Widgets (einfache Fenster)");
  host->signal(SIGTERM);
  EXPECT_EQ(host->wait(), 0);
  EXPECT_NE(host->err.find("Dieser Compositor bietet keine Layer-Shell, und ohne DISPLAY ist XWayland nicht erreichbar"),
            std::string::npos)
      << host->err;
}

}  // namespace
}  // namespace velloquin
