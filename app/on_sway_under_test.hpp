// The on-screen host under a private headless wlroots compositor (sway) with two outputs
// side by side, a virtual pointer, screenshots of an output, and the widget drawn offline
// to compare them with. Skipped where sway, swaymsg or grim are missing.
//
//   TEST_F(OnSway, Shows) { auto host = startHost(); EXPECT_TRUE(drawnSoon("HEADLESS-1", {16, 16}, "a")); }
#pragma once

#include <memory>

#include "app/on_screen_under_test.hpp"
#include "app/virtual_pointer_under_test.hpp"

namespace velloquin::extension_testing {

inline const std::string kSway = "/usr/bin/sway";
inline const std::string kSwaymsg = "/usr/bin/swaymsg";
inline const std::string kGrim = "/usr/bin/grim";

/// Both outputs are this large (in points, at scale 1), the second right of the first.
inline constexpr int kOutputWidth = 1280, kOutputHeight = 800;

struct Spot {
  int x = 0, y = 0;
};

class OnSway : public Extension {
 protected:
  void SetUp() override {
    Extension::SetUp();
    for (const auto& tool : {kSway, kSwaymsg, kGrim}) {
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " fehlt";
    }
    fs::copy_file(fs::path(VELLOQUIN_TESTDATA) / "busy_day_snapshot.json", snapshotFile());
    const auto added = run({"add", "VelloquinHeute", "--family", "medium"});
    ASSERT_EQ(added.status, 0) << added.err;
    widgetId = added.out.substr(0, added.out.find('\n'));
    ASSERT_TRUE(startCompositor());
  }
  void TearDown() override { stopCompositor(); }

  fs::path snapshotFile() {
    fs::create_directories(widgetsFolder());
    return widgetsFolder() / "snapshot.json";
  }

  /// A new compositor (the one before ended) with its second output and a pointer.
  bool startCompositor() {
    stopCompositor();
    // sway refuses to run as root: as root it runs as nobody, in a folder of its own.
    const bool root = ::geteuid() == 0;
    const fs::path folder = compositorHome.path() / ("sway-" + std::to_string(++compositorsStarted));
    fs::create_directories(folder / "run");
    fs::permissions(compositorHome.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder / "run", fs::perms::owner_all);
    if (root && ::chown((folder / "run").c_str(), kNobody, kNobody) != 0) return false;
    std::ofstream(folder / "config") << "xwayland disable\noutput HEADLESS-1 resolution " << kOutputWidth << "x"
                                     << kOutputHeight << " position 0 0\n";
    const std::vector<std::string> swayEnv{"PATH=/usr/bin:/bin", "HOME=" + folder.string(),
                                           "XDG_RUNTIME_DIR=" + (folder / "run").string(), "WLR_BACKENDS=headless",
                                           "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"};
    const std::vector<std::string> swayArgs{"-c", (folder / "config").string()};
    if (root) {
      std::vector<std::string> args{"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                                    "--clear-groups", kSway};
      args.insert(args.end(), swayArgs.begin(), swayArgs.end());
      compositor = std::make_unique<Child>("/usr/bin/setpriv", args, swayEnv);
    } else {
      compositor = std::make_unique<Child>(kSway, swayArgs, swayEnv);
    }
    // Ready once both its sockets are there.
    fs::path ipc;
    for (int i = 0; i < 200 && ipc.empty(); ++i) {
      std::error_code missing;
      for (const auto& entry : fs::directory_iterator(folder / "run", missing)) {
        if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0 && fs::exists(folder / "run" / "wayland-1")) {
          ipc = entry.path();
        }
      }
      if (ipc.empty()) std::this_thread::sleep_for(20ms);
    }
    if (ipc.empty()) return false;
    waylandDisplay = (folder / "run" / "wayland-1").string();
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& e) {
                               return e.rfind("DISPLAY=", 0) == 0 || e.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                                      e.rfind("SWAYSOCK=", 0) == 0 || e.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0 ||
                                      e.rfind("GDK_BACKEND=", 0) == 0;
                             }),
              env.end());
    env.push_back("WAYLAND_DISPLAY=" + waylandDisplay);
    env.push_back("SWAYSOCK=" + ipc.string());
    env.push_back("VELLOQUIN_WIDGETS_TRACE=1");
    swaymsg({"create_output"});
    swaymsg({"output", "HEADLESS-2", "resolution", std::to_string(kOutputWidth) + "x" + std::to_string(kOutputHeight),
             "position", std::to_string(kOutputWidth), "0"});
    pointer = std::make_unique<VirtualPointer>(waylandDisplay);
    return pointer->ready();
  }

  void stopCompositor() {
    pointer.reset();
    if (compositor) {
      compositor->signal(SIGTERM);
      compositor->wait();
      compositor.reset();
    }
  }

  void swaymsg(const std::vector<std::string>& args) {
    const auto outcome = run(args, kSwaymsg);
    EXPECT_EQ(outcome.status, 0) << "swaymsg " << args.front() << ": " << outcome.out << outcome.err;
  }

  /// The pointer put at `x`, `y` on the desktop (while no button is held).
  void pointAt(int x, int y) { swaymsg({"seat", "-", "cursor", "set", std::to_string(x), std::to_string(y)}); }

  /// `steps` moves by `dx`, `dy`, as a hand would make them.
  void drag(int steps, double dx, double dy) {
    for (int i = 0; i < steps; ++i) {
      pointer->move(dx, dy);
      std::this_thread::sleep_for(30ms);
    }
  }

  std::unique_ptr<Child> startHost(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"desktop", "--now", kNow, "--scheme", "light"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto host = std::make_unique<Child>(VELLOQUIN_WIDGETS_PROGRAM, args, env);
    EXPECT_TRUE(host->readUntil(
        [](const std::string& log) { return log.find(" (Layer-Shell, unterste Ebene)") != std::string::npos; }, 20s))
        << host->out << host->err;
    return host;
  }

  fs::path positionsFile() const { return home.path() / "state" / "velloquin-widgets" / "positions.json"; }

  /// The widget's kept place: output, x, y.
  json kept() {
    const json all = json::parse(readAll(positionsFile()), nullptr, false);
    return all.is_object() ? all.value(widgetId, json()) : json();
  }

  /// Waits until the kept place differs from `before`.
  json keptOnceMoved(const json& before) {
    eventually([&] { return kept() != before; });
    return kept();
  }

  Picture screenshot(const std::string& output, const std::string& name) {
    const auto file = home.path() / (name + ".png");
    const auto outcome = run({"-o", output, file.string()}, kGrim);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return readPicture(file);
  }

  Picture reference(int scale) {
    const auto file = home.path() / ("offline-" + std::to_string(scale) + ".png");
    if (!fs::exists(file)) {
      EXPECT_EQ(run({"render", "VelloquinHeute", "--family", "medium", "--scheme", "light", "--now", kNow, "--scale",
                     std::to_string(scale), "--out", file.string()})
                    .status,
                0);
    }
    return readPicture(file);
  }

  /// The share of the widget's pixels at `at` (in points on the output) that differ from
  /// the widget drawn offline, laid over the output's own background.
  static double differingAt(const Picture& shot, const Picture& widget, Spot at, int scale) {
    if (shot.pixels.empty()) return 1;
    const std::uint32_t background = shot.pixels.back();  // the lower right corner is left free
    return differingShareAt(shot, widget, at.x * scale, at.y * scale, background);
  }

  /// Waits until `output` shows the widget at `at`.
  bool drawnSoon(const std::string& output, Spot at, const std::string& name, int scale = 1) {
    double share = 1;
    if (eventually([&] { return (share = differingAt(screenshot(output, name), reference(scale), at, scale)) < 0.01; })) {
      return true;
    }
    ADD_FAILURE() << name << ": " << share * 100 << " % of the widget differ at " << at.x << "," << at.y << " on "
                  << output;
    return false;
  }

  static constexpr uid_t kNobody = 65534;
  TemporaryFolder compositorHome;
  int compositorsStarted = 0;
  std::unique_ptr<Child> compositor;
  std::unique_ptr<VirtualPointer> pointer;
  std::string waylandDisplay;
  std::string widgetId;
};

}  // namespace velloquin::extension_testing
