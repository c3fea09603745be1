#include "host/desktop/display_ending.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <wayland-client.h>
#endif

#include <cstdlib>

namespace host::desktop {
namespace {

widgetkit::ReloadListener* endingListener = nullptr;
std::ostream* endingLog = nullptr;
std::function<void()>* endingCleanUp = nullptr;

#ifdef GDK_WINDOWING_X11
int onXDisplayLost(Display*) { endHostNow(); }
#endif

}  // namespace

void endHostNow() {
  if (endingCleanUp && *endingCleanUp) {
    try {
      (*endingCleanUp)();
    } catch (...) {  // the end comes all the same
    }
  }
  if (endingListener) endingListener->removeSocketFile();
  if (endingLog) *endingLog << "Host beendet\n" << std::flush;
  std::_Exit(0);
}

DisplayEnding::DisplayEnding(widgetkit::ReloadListener& listener, std::ostream& log, std::function<void()> cleanUp)
    : cleanUp_(std::move(cleanUp)) {
  endingListener = &listener;
  endingLog = &log;
  endingCleanUp = &cleanUp_;
  GdkDisplay* display = gdk_display_get_default();
#ifdef GDK_WINDOWING_X11
  // Xlib ends the process itself when the server goes; this runs first.
  if (GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(onXDisplayLost);
#endif
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    // GDK ends the process when reading from a compositor that is gone fails. Watching
    // the same connection at a higher priority sees the hang-up before GDK reads.
    const int descriptor = wl_display_get_fd(gdk_wayland_display_get_wl_display(display));
    hangUp_ = g_unix_fd_add_full(G_PRIORITY_HIGH, descriptor, static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR),
                                 [](gint, GIOCondition, gpointer) -> gboolean { endHostNow(); }, nullptr, nullptr);
  }
#endif
}

DisplayEnding::~DisplayEnding() {
  if (hangUp_) g_source_remove(hangUp_);
  endingListener = nullptr;
  endingLog = nullptr;
  endingCleanUp = nullptr;
}

}  // namespace host::desktop
