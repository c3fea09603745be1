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

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace host::desktop {
namespace {

widgetkit::ReloadListener* endingListener = nullptr;
std::ostream* endingLog = nullptr;
std::function<void()>* endingCleanUp = nullptr;
std::function<void()>* endingSettle = nullptr;

/// The display is gone: the worker may finish an action it has begun, then the end.
[[noreturn]] void endAfterDisplayLoss() {
  if (endingSettle && *endingSettle) {
    // Cleared first: should settling reach the display again, the end comes at once.
    const std::function<void()> settle = std::exchange(*endingSettle, nullptr);
    try {
      settle();
    } catch (...) {  // the end comes all the same
    }
  }
  endHostNow();
}

#ifdef GDK_WINDOWING_X11
int onXDisplayLost(Display*) { endAfterDisplayLoss(); }
#endif

#ifdef GDK_WINDOWING_WAYLAND
/// GDK ends the process with status 1 when flushing to or reading from a compositor that
/// is gone fails. This source runs before GDK's own in every turn of the main loop: it
/// flushes first (so GDK finds nothing left to write) and takes a failed flush, a hang-up
/// or an error on the connection as the compositor's end. While it is ready GLib neither
/// prepares nor checks GDK's source, so GDK never reads from the closed connection.
struct CompositorWatch {
  GSource source;
  wl_display* display;
  gpointer pollTag;
};

bool connectionLost(wl_display* display) {
  if (wl_display_flush(display) < 0 && errno != EAGAIN) return true;
  return wl_display_get_error(display) != 0;
}

GSourceFuncs compositorWatchFuncs = {
    [](GSource* source, gint* timeout) -> gboolean {
      *timeout = -1;
      if (connectionLost(reinterpret_cast<CompositorWatch*>(source)->display)) endAfterDisplayLoss();
      return FALSE;
    },
    [](GSource* source) -> gboolean {
      auto* watch = reinterpret_cast<CompositorWatch*>(source);
      return (g_source_query_unix_fd(source, watch->pollTag) & (G_IO_HUP | G_IO_ERR)) != 0;
    },
    [](GSource*, GSourceFunc, gpointer) -> gboolean { endAfterDisplayLoss(); },
    nullptr, nullptr, nullptr};

guint watchCompositor(wl_display* display) {
  GSource* source = g_source_new(&compositorWatchFuncs, sizeof(CompositorWatch));
  auto* watch = reinterpret_cast<CompositorWatch*>(source);
  watch->display = display;
  watch->pollTag = g_source_add_unix_fd(source, wl_display_get_fd(display), static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR));
  g_source_set_priority(source, G_PRIORITY_HIGH);
  const guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}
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
  endingSettle = &settle_;
  GdkDisplay* display = gdk_display_get_default();
#ifdef GDK_WINDOWING_X11
  // Xlib ends the process itself when the server goes; this runs first.
  if (GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(onXDisplayLost);
#endif
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(display)) hangUp_ = watchCompositor(gdk_wayland_display_get_wl_display(display));
#endif
}

DisplayEnding::~DisplayEnding() {
  if (hangUp_) g_source_remove(hangUp_);
  endingListener = nullptr;
  endingLog = nullptr;
  endingCleanUp = nullptr;
  endingSettle = nullptr;
}

}  // namespace host::desktop
