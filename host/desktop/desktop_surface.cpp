#include "host/desktop/desktop_surface.hpp"

#include <gtk-layer-shell/gtk-layer-shell.h>
#include <wayland-client.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include <fmt/format.h>

#include "host/desktop/output_connector.hpp"
#include "host/desktop/own_resource_errors.hpp"
#include "platform/widgetcenter/host_identity.hpp"

namespace host::desktop {
namespace {

bool isX11Display() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

/// Asks the Wayland compositor itself whether it offers layer-shell, before GTK has
/// chosen a backend.
bool compositorOffersLayerShell() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  bool offered = false;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener listener{
      [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
        if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0) *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, uint32_t) {}};
  wl_registry_add_listener(registry, &listener, &offered);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return offered;
}

}  // namespace

namespace {

/// As GDK opens a display it sets up keyboard shortcuts and asks the default seat for its
/// keyboard; a display without a seat (yet), such as a headless compositor, makes that a
/// critical warning, after which GDK carries on without a keyboard, as we do.
void dropSeatlessKeyboardWarning(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (message && std::string_view(message) == "gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed") return;
  g_log_default_handler(domain, level, message, nullptr);
}

/// A window another client destroyed is opened again by its tile; the toolkit's warning
/// about it says nothing the host does not handle (and comes at every end of a window
/// manager that takes its frames along). The toolkit logs it structured, past
/// g_log_set_handler.
GLogWriterOutput dropForeignDestroyWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  std::string_view domain, message;
  for (gsize i = 0; i < count; ++i) {
    if (fields[i].length >= 0) continue;  // not a text
    const std::string_view key = fields[i].key;
    if (key == "GLIB_DOMAIN") domain = static_cast<const char*>(fields[i].value);
    if (key == "MESSAGE") message = static_cast<const char*>(fields[i].value);
  }
  if (domain == "Gdk" && message.starts_with("GdkWindow ") && message.ends_with(" unexpectedly destroyed")) {
    return G_LOG_WRITER_HANDLED;
  }
  return g_log_writer_default(level, fields, count, data);
}

#ifdef GDK_WINDOWING_X11
XErrorHandler toolkitErrorHandler = nullptr;
OwnResources ownResources;

/// Requests already sent can still name a window of ours another client has destroyed,
/// or what was drawn for it, before the toolkit has read that it is gone; the toolkit
/// would end the host for the error. Errors about other clients' resources go to the
/// toolkit as before (its error traps rely on them).
int ignoreWindowsDestroyedElsewhere(Display* xdisplay, XErrorEvent* error) {
  if (ownResources.saysGone(*error)) return 0;
  return toolkitErrorHandler ? toolkitErrorHandler(xdisplay, error) : 0;
}
#endif

}  // namespace

namespace {

bool isSet(const char* variable) {
  const char* value = g_getenv(variable);
  return value && *value;
}

bool initToolkit() {
  const guint handler = g_log_set_handler("Gdk", G_LOG_LEVEL_CRITICAL, dropSeatlessKeyboardWarning, nullptr);
  const bool opened = gtk_init_check(nullptr, nullptr);
  g_log_remove_handler("Gdk", handler);
  return opened;
}

}  // namespace

DesktopDisplay openDesktopDisplay() {
  static std::once_flag writerSet;  // the toolkit allows one writer per process
  std::call_once(writerSet, [] { g_log_set_writer_func(dropForeignDestroyWarning, nullptr, nullptr); });
  DesktopDisplay display;
  const bool backendChosen = isSet("GDK_BACKEND");
  const bool wayland = isSet("WAYLAND_DISPLAY"), x11 = isSet("DISPLAY");
  display.withoutX = !backendChosen && wayland && !x11;
  const bool xFirst = !backendChosen && wayland && x11 && !compositorOffersLayerShell();
  if (xFirst) gdk_set_allowed_backends("x11");
  display.opened = initToolkit();
  if (!display.opened && xFirst) {
    // XWayland refused (its authority, say): the compositor itself may still take us.
    gdk_set_allowed_backends("wayland");
    display.opened = initToolkit();
    if (display.opened) display.refusedX = g_getenv("DISPLAY");
  }
#ifdef GDK_WINDOWING_X11
  if (display.opened && GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
    ownResources = OwnResources::of(gdk_x11_display_get_xdisplay(gdk_display_get_default()));
    toolkitErrorHandler = XSetErrorHandler(ignoreWindowsDestroyedElsewhere);
  }
#endif
  return display;
}

DesktopSurface detectDesktopSurface() {
  if (isX11Display()) return DesktopSurface::x11;
  // gtk-layer-shell warns in English where it is missing; ask the compositor first.
  if (compositorOffersLayerShell() && gtk_layer_is_supported()) return DesktopSurface::layerShell;
  return DesktopSurface::plainWindows;
}

std::string surfaceName(DesktopSurface surface) {
  switch (surface) {
    case DesktopSurface::layerShell: return "Layer-Shell, unterste Ebene";
    case DesktopSurface::x11: return "X11, unter allen Fenstern";
    case DesktopSurface::plainWindows: break;
  }
  return "einfache Fenster";
}

std::string surfaceLimitation(DesktopSurface surface, const DesktopDisplay& display) {
  std::string said;
  if (!display.refusedX.empty()) {
    said = fmt::format("Die X-Anzeige {} (XWayland) hat die Verbindung abgewiesen; die Widgets laufen direkt über "
                       "Wayland. ",
                       display.refusedX);
  }
  if (surface != DesktopSurface::plainWindows) return said;
  said += "Dieser Compositor bietet keine Layer-Shell";
  if (display.withoutX) said += ", und ohne DISPLAY ist XWayland nicht erreichbar";
  return said + ": Die Widgets erscheinen als einfache Fenster, die der Compositor selbst platziert, auch über "
                "anderen Fenstern. Verschieben und gemerkte Plätze gibt es so nicht.";
}

bool surfaceKeepsPlaces(DesktopSurface surface) { return surface != DesktopSurface::plainWindows; }

void prepareWindow(GtkWindow* window, DesktopSurface surface) {
  switch (surface) {
    case DesktopSurface::layerShell:
      gtk_layer_init_for_window(window);
      gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_BOTTOM);
      gtk_layer_set_namespace(window, widgetkit::hostIdentity().folderName.c_str());
      gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
      gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
      gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
      return;
    case DesktopSurface::x11:
    case DesktopSurface::plainWindows:
      // Desktop-like: below other windows, on every workspace, in no task list.
      gtk_window_set_keep_below(window, TRUE);
      gtk_window_stick(window);
      gtk_window_set_skip_taskbar_hint(window, TRUE);
      gtk_window_set_skip_pager_hint(window, TRUE);
      gtk_window_set_accept_focus(window, FALSE);
      gtk_window_set_focus_on_map(window, FALSE);
      if (surface == DesktopSurface::x11) {
        // A place the user chose: window managers that place new windows themselves
        // honour it (the toolkit alone marks it as the program's choice).
        GdkGeometry none{};
        gtk_window_set_geometry_hints(window, nullptr, &none, GDK_HINT_USER_POS);
      }
      return;
  }
}

namespace {

struct NamedMonitor {
  GdkMonitor* monitor;
  DesktopOutput output;
};

/// The monitors with their names and places, the primary one first; a monitor the
/// compositor has not finished describing (no size yet) is left out until it has.
/// `askPlaces`: places from the compositor where it tells them (a round trip per monitor).
std::vector<NamedMonitor> namedMonitors(bool askPlaces) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return {};
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  std::vector<NamedMonitor> monitors;
  std::map<std::string, int> seen;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    if (!monitor) continue;
    // By connector; else (a compositor without xdg-output) by make and model.
    std::string name = outputConnector(monitor);
    if (name.empty()) {
      const char* model = gdk_monitor_get_model(monitor);
      const char* make = gdk_monitor_get_manufacturer(monitor);
      name = fmt::format("{} {}", make ? make : "", model ? model : "");
      if (name == " ") name = fmt::format("Bildschirm {}", i + 1);
    }
    if (const int before = seen[name]++; before > 0) name = fmt::format("{} ({})", name, before + 1);
    GdkRectangle geometry, work;
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &work);
    DesktopRect whole{geometry.x, geometry.y, geometry.width, geometry.height};
    DesktopRect free{work.x, work.y, work.width, work.height};
    if (const auto logical = askPlaces ? outputLogicalArea(monitor) : std::nullopt) {
      // The compositor's own account, with the toolkit's panel insets.
      const DesktopRect now{logical->x, logical->y, logical->width, logical->height};
      free = {now.x + free.x - whole.x, now.y + free.y - whole.y, now.width - (whole.width - free.width),
              now.height - (whole.height - free.height)};
      if (free.width <= 0 || free.height <= 0) free = now;
      whole = now;
    }
    if (whole.width <= 0 || whole.height <= 0) continue;
    NamedMonitor named{monitor, {name, whole, free}};
    if (monitor == primary) {
      monitors.insert(monitors.begin(), std::move(named));
    } else {
      monitors.push_back(std::move(named));
    }
  }
  return monitors;
}

GdkMonitor* monitorNamed(const std::string& name) {
  for (const auto& named : namedMonitors(false)) {
    if (named.output.name == name) return named.monitor;
  }
  return nullptr;
}

/// A new margin takes effect with the surface's next commit, which GTK makes only after a
/// frame callback; a compositor sends none to a surface it does not show (off its output),
/// so the widget would stay where nothing draws it. Committed at once instead.
void commitNow(GtkWindow* window) {
#ifdef GDK_WINDOWING_WAYLAND
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
  if (!gdkWindow || !GDK_IS_WAYLAND_WINDOW(gdkWindow) || !gtk_widget_get_mapped(GTK_WIDGET(window))) return;
  if (wl_surface* surface = gdk_wayland_window_get_wl_surface(gdkWindow)) wl_surface_commit(surface);
  gtk_widget_queue_draw(GTK_WIDGET(window));
#else
  (void)window;
#endif
}

}  // namespace

void placeWindow(GtkWindow* window, DesktopSurface surface, const WidgetPlace& place, DesktopPoint onScreen) {
  switch (surface) {
    case DesktopSurface::layerShell:
      // A layer surface is placed on its output, from that output's corner.
      if (GdkMonitor* monitor = monitorNamed(place.output); monitor && monitor != gtk_layer_get_monitor(window)) {
        gtk_layer_set_monitor(window, monitor);
      }
      gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, place.point.x);
      gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, place.point.y);
      commitNow(window);
      return;
    case DesktopSurface::x11: gtk_window_move(window, onScreen.x, onScreen.y); return;
    case DesktopSurface::plainWindows: return;  // the compositor places them
  }
}

std::vector<DesktopOutput> desktopOutputs() {
  std::vector<DesktopOutput> outputs;
  for (auto& named : namedMonitors(true)) outputs.push_back(std::move(named.output));
  return outputs;
}

std::function<void()> watchOutputs(std::function<void()> changed) {
  struct Watch {
    std::function<void()> changed;
    guint idle = 0;
    static void soon(Watch* watch) {
      // Several signals come for one change; arrange once they are all in.
      if (!watch->idle) {
        watch->idle = g_idle_add(
            [](gpointer data) {
              auto* w = static_cast<Watch*>(data);
              w->idle = 0;
              w->changed();
              return G_SOURCE_REMOVE;
            },
            watch);
      }
    }
  };
  auto watch = std::make_shared<Watch>(Watch{std::move(changed)});
  GdkDisplay* display = gdk_display_get_default();
  GdkScreen* screen = gdk_display_get_default_screen(display);
  auto monitorChanged = +[](GdkDisplay*, GdkMonitor*, gpointer data) { Watch::soon(static_cast<Watch*>(data)); };
  auto screenChanged = +[](GdkScreen*, gpointer data) { Watch::soon(static_cast<Watch*>(data)); };
  g_signal_connect(display, "monitor-added", G_CALLBACK(monitorChanged), watch.get());
  g_signal_connect(display, "monitor-removed", G_CALLBACK(monitorChanged), watch.get());
  g_signal_connect(screen, "size-changed", G_CALLBACK(screenChanged), watch.get());
  g_signal_connect(screen, "monitors-changed", G_CALLBACK(screenChanged), watch.get());
  // A new scale, mode or work area of an output changes its monitor's properties alone.
  auto monitorPropertyChanged = +[](GdkMonitor*, GParamSpec*, gpointer data) { Watch::soon(static_cast<Watch*>(data)); };
  const auto watchMonitor = [watch, monitorPropertyChanged](GdkMonitor* monitor) {
    g_signal_connect(monitor, "notify", G_CALLBACK(monitorPropertyChanged), watch.get());
  };
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) watchMonitor(gdk_display_get_monitor(display, i));
  auto monitorAdded = +[](GdkDisplay*, GdkMonitor* monitor, gpointer data) {
    g_signal_connect(monitor, "notify", G_CALLBACK(+[](GdkMonitor*, GParamSpec*, gpointer d) {
                       Watch::soon(static_cast<Watch*>(d));
                     }),
                     data);
  };
  g_signal_connect(display, "monitor-added", G_CALLBACK(monitorAdded), watch.get());
  return [watch, display, screen] {
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
      g_signal_handlers_disconnect_by_data(gdk_display_get_monitor(display, i), watch.get());
    }
    g_signal_handlers_disconnect_by_data(display, watch.get());
    g_signal_handlers_disconnect_by_data(screen, watch.get());
    if (watch->idle) g_source_remove(watch->idle);
    watch->idle = 0;
  };
}

}  // namespace host::desktop
