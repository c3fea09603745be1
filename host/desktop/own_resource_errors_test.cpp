// A window of ours another client destroys while we still draw for it: the errors that
// follow (the pixmap made on it, the GC and fill on that pixmap, freeing both) must not
// end the host; the same errors about another client's window still reach the toolkit,
// which ends the process for them.
#include "host/desktop/own_resource_errors.hpp"

#include <fcntl.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "host/desktop/desktop_surface.hpp"

namespace host::desktop {
namespace {

/// A private X server for the test; `display` is empty when none could be started.
class PrivateXServer {
 public:
  PrivateXServer() {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char program[] = "/usr/bin/Xvfb";
    char displayFd[] = "-displayfd", one[] = "1", noTcp[] = "-nolisten", tcp[] = "tcp";
    char* argv[] = {program, displayFd, one, noTcp, tcp, nullptr};
    if (::posix_spawn(&pid_, program, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // The server names its display once it accepts clients.
    std::string number;
    char c;
    while (pid_ > 0 && ::read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipe[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~PrivateXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  std::string display;

 private:
  pid_t pid_ = -1;
};

/// In a child process: opens the host's display, lets `other` destroy a window (one of
/// ours, or one of its own), waits until the toolkit has seen it go, then draws for it
/// as a tile would. Ends with status 0 when the errors were taken in stride.
[[noreturn]] void drawForADestroyedWindow(const std::string& display, bool oursDestroyed) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  if (!openDesktopDisplay().opened) std::_Exit(3);
  Display* ours = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  Display* other = XOpenDisplay(display.c_str());
  if (!other) std::_Exit(4);

  Window gone = 0;
  if (oursDestroyed) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize(window);
    GdkWindow* drawn = gtk_widget_get_window(window);
    gone = gdk_x11_window_get_xid(drawn);
    XSync(ours, False);
    XDestroyWindow(other, gone);
    XSync(other, False);
    while (!gdk_window_is_destroyed(drawn)) g_main_context_iteration(nullptr, TRUE);
  } else {
    gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 8, 8, 0, 0, 0);
    XSync(other, False);
    XDestroyWindow(other, gone);
    XSync(other, False);
  }
  const Pixmap pixmap = XCreatePixmap(ours, gone, 8, 8, static_cast<unsigned>(DefaultDepth(ours, 0)));
  GC gc = XCreateGC(ours, pixmap, 0, nullptr);
  XFillRectangle(ours, pixmap, gc, 0, 0, 8, 8);
  XFreeGC(ours, gc);
  XFreePixmap(ours, pixmap);
  XSync(ours, False);
  std::_Exit(0);
}

TEST(OwnResourceErrors, OnlyErrorsAboutOurOwnVanishedWindowsAreTakenInStride) {
  if (::access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "kein Xvfb";
  const PrivateXServer server;
  ASSERT_FALSE(server.display.empty());
  EXPECT_EXIT(drawForADestroyedWindow(server.display, true), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(drawForADestroyedWindow(server.display, false), testing::ExitedWithCode(1), "BadDrawable");
}

TEST(OwnResourceErrors, TellOursFromOthersByTheConnectionsIdRange) {
  const OwnResources own{0x0400000, 0x01fffff, 140};
  const auto error = [](XID id, unsigned char code) {
    XErrorEvent e{};
    e.resourceid = id;
    e.error_code = code;
    return e;
  };
  EXPECT_TRUE(own.saysGone(error(0x0400007, BadDrawable)));
  EXPECT_TRUE(own.saysGone(error(0x05fffff, BadPixmap)));
  EXPECT_TRUE(own.saysGone(error(0x0400010, 141)));  // the render extension's BadPicture
  EXPECT_FALSE(own.saysGone(error(0x0600007, BadDrawable)));  // another client's
  EXPECT_FALSE(own.saysGone(error(0x0400007, BadMatch)));  // not about a missing resource
  EXPECT_FALSE(own.saysGone(error(0x0400007, 140)));  // BadPictFormat
  EXPECT_FALSE(OwnResources{}.saysGone(error(0x0400007, BadWindow)));  // before the display opened
}

}  // namespace
}  // namespace host::desktop
