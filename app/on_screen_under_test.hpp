// The on-screen host under test: a private Xvfb for each test, a stub link opener (the
// desktop's handler for our links) that records what it is asked to open, screenshots
// of a window and pictures drawn offline to compare them with, the host's running
// account (what a press came to, an action's result drawn) to wait for, the toolkit's
// double-click time set, and the overlay's lock held to keep an action at its write.
//
//   TEST_F(OnScreen, Shows) { … EXPECT_TRUE(showsSoon(window, offline({"render", …}, "a"), "b")); }
//   ASSERT_TRUE(tracedSoon(*host, "Mein Tag · Mittel", "Ergebnis gezeichnet"));
#pragma once

#include <cairo.h>
#include <sys/file.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/extension_under_test.hpp"

namespace velloquin::extension_testing {

/// Pixels of a PNG as 0xAARRGGBB (premultiplied, as Cairo keeps them); empty when unreadable.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

inline Picture readPicture(const fs::path& path) {
  Picture picture;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

/// The share of `reference`'s pixels that differ by more than `tolerance` in a channel
/// from `shot` at `left`, `top` (in pixels), the reference laid over `background`; 1 when
/// it does not lie wholly inside the shot.
inline double differingShareAt(const Picture& shot, const Picture& reference, int left, int top,
                               std::uint32_t background, int tolerance = 24) {
  if (shot.pixels.empty() || reference.pixels.empty() || left < 0 || top < 0 ||
      left + reference.width > shot.width || top + reference.height > shot.height) {
    return 1;
  }
  std::size_t differing = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      // Cairo's pixels are premultiplied: over a background, add what the alpha leaves of it.
      const std::uint32_t drawn = reference.pixels[static_cast<std::size_t>(y * reference.width + x)];
      const std::uint32_t seen = shot.pixels[static_cast<std::size_t>((top + y) * shot.width + left + x)];
      const int alpha = static_cast<int>(drawn >> 24);
      for (int shift : {0, 8, 16}) {
        const int expected = static_cast<int>((drawn >> shift) & 0xff) +
                             static_cast<int>((background >> shift) & 0xff) * (255 - alpha) / 255;
        if (std::abs(expected - static_cast<int>((seen >> shift) & 0xff)) > tolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(reference.pixels.size());
}

/// The share of pixels whose colour differs by more than `tolerance` in a channel, the
/// reference laid over black (a window without a compositor shows its clear corners so).
inline double differingShare(const Picture& shot, const Picture& reference, int tolerance = 24) {
  if (shot.width != reference.width || shot.height != reference.height) return 1;
  return differingShareAt(shot, reference, 0, 0, 0xff000000, tolerance);
}

/// The lines of the host's running account about the widget titled `title` (any widget
/// when empty) that begin with `what`.
inline std::size_t traced(const std::string& out, const std::string& title, const std::string& what) {
  std::size_t count = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::string start = "Verlauf: " + title;
    if (line.rfind(start, 0) != 0) continue;
    if (line.find(": " + what, start.size()) != std::string::npos) ++count;
  }
  return count;
}

/// Reads the host's output until its account said `what` of `title` `count` times.
inline bool tracedSoon(Child& host, const std::string& title, const std::string& what, std::size_t count = 1,
                       std::chrono::milliseconds patience = 60s) {
  return host.readUntil([&](const std::string& out) { return traced(out, title, what) >= count; }, patience);
}

/// Polls `done` until it holds; false when `patience` ran out first (a generous bound
/// for a lost event, not a measure of speed).
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds patience = 60s) {
  for (const auto until = std::chrono::steady_clock::now() + patience;; std::this_thread::sleep_for(20ms)) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
  }
}

/// The advisory lock beside the overlay, held as another writer would: an action of the
/// host writes its action file, then waits here before it writes the overlay.
class HeldOverlayLock {
 public:
  explicit HeldOverlayLock(const fs::path& sharedFolder)
      : fd_(::open((sharedFolder / "widget-state.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_GE(fd_, 0) << sharedFolder;
    if (fd_ >= 0) {
      EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
  }
  ~HeldOverlayLock() { release(); }
  HeldOverlayLock(const HeldOverlayLock&) = delete;
  HeldOverlayLock& operator=(const HeldOverlayLock&) = delete;
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

class OnScreen : public Extension {
 protected:
  void SetUp() override {
    Extension::SetUp();
    // -displayfd: the server picks a free display itself and names it on standard output.
    server = std::make_unique<Child>("/usr/bin/Xvfb",
                                     std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x800x24",
                                                              "-nolisten", "tcp", "-noreset"},
                                     env);
    if (!server->started() || !server->readUntil([](const std::string& out) { return out.find('\n') != std::string::npos; }, 10s)) {
      server.reset();
      GTEST_SKIP() << "Xvfb lässt sich hier nicht starten";
    }
    display = ":" + server->out.substr(0, server->out.find('\n'));
    // A stub opener, the desktop's handler for our links, records the one argument it
    // gets.
    const auto bin = home.path() / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "oeffner") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/geoeffnet\"\n";
    fs::permissions(bin / "oeffner", fs::perms::owner_all);
    const auto applications = home.path() / "data" / "applications";
    fs::create_directories(applications);
    std::ofstream(applications / "oeffner.desktop")
        << "[Desktop Entry]\nType=Application\nName=Öffner\nExec=" << (bin / "oeffner").string()
        << " %u\nMimeType=x-scheme-handler/velloquin;\nNoDisplay=true\n";
    fs::create_directories(home.path() / "config");
    std::ofstream(home.path() / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/velloquin=oeffner.desktop\n";
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& e) {
                               return e.rfind("DISPLAY=", 0) == 0 || e.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                                      e.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0;
                             }),
              env.end());
    env.push_back("DISPLAY=" + display);
    env.push_back("VELLOQUIN_WIDGETS_TRACE=1");
  }

  /// The toolkit's double-click time for programs started from now on, as a user sets it.
  void useDoubleClickTime(int milliseconds) {
    const auto settings = home.path() / "config" / "gtk-3.0";
    fs::create_directories(settings);
    std::ofstream(settings / "settings.ini") << "[Settings]\ngtk-double-click-time=" << milliseconds << "\n";
  }
  void TearDown() override {
    if (server) {
      server->signal(SIGTERM);
      server->wait();
    }
  }

  /// Runs an X tool on the private display; its standard output without the last newline.
  std::string x(const std::vector<std::string>& args) {
    const auto outcome = run(std::vector<std::string>(args.begin() + 1, args.end()), args.front());
    EXPECT_EQ(outcome.status, 0) << args.front() << ": " << outcome.err;
    std::string out = outcome.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  Picture screenshot(const std::string& window, const std::string& name) {
    const auto file = home.path() / (name + ".png");
    x({"/usr/bin/import", "-window", window, file.string()});
    return readPicture(file);
  }

  Picture offline(const std::vector<std::string>& args, const std::string& name) {
    const auto file = home.path() / (name + ".png");
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--now", kNow, "--scale", "1", "--out", file.string()});
    EXPECT_EQ(run(all).status, 0);
    return readPicture(file);
  }

  /// Waits until the window's screenshot matches `reference`.
  bool showsSoon(const std::string& window, const Picture& reference, const std::string& name) {
    return eventually([&] { return differingShare(screenshot(window, name), reference) < 0.01; });
  }

  std::unique_ptr<Child> server;
  std::string display;
};

}  // namespace velloquin::extension_testing
