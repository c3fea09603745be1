/*
 * Finds an output's connector name and, on Wayland, its logical area. outputConnector first looks
 * for a name already stored on the monitor. Otherwise it takes the model on X11 or the xdg-output
 * name on Wayland, and stores any non-empty result on the monitor. On Wayland both functions go
 * through xdgOutputOf. It makes one XdgOutputWatch per monitor on first use and ties it to the
 * monitor's lifetime. Before each answer it runs a roundtrip on the watch's own queue, so the
 * fields hold what the compositor has sent by then.
 */
#include "host/desktop/output_connector.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <wayland-client.h>
#endif

#include <cstring>
#include <optional>

namespace host::desktop {
namespace {

// Key under which the connector is kept on the monitor, as a g_strdup copy freed with g_free.
constexpr const char* kConnectorKey = "widget-host-connector";

#ifdef GDK_WINDOWING_WAYLAND
// The two interfaces of xdg-output (unstable v1) a client needs, as the protocol
// describes them: the manager hands out one xdg_output per wl_output, which names it.
const wl_message xdgOutputRequests[] = {{"destroy", "", nullptr}};
// The order must follow the protocol's event order: wl_proxy_add_listener dispatches event n to
// the nth function pointer of XdgOutputListener.
const wl_message xdgOutputEvents[] = {{"logical_position", "ii", nullptr},
                                      {"logical_size", "ii", nullptr},
                                      {"done", "", nullptr},
                                      {"name", "2s", nullptr},
                                      {"description", "2s", nullptr}};
// Version 3, with one request and the five events above.
const wl_interface xdgOutputInterface = {"zxdg_output_v1", 3, 1, xdgOutputRequests, 5, xdgOutputEvents};
// Argument types of get_xdg_output: the new xdg_output, then the wl_output it is asked for.
const wl_interface* getXdgOutputTypes[] = {&xdgOutputInterface, &wl_output_interface};
// Request opcodes are array indexes: destroy is 0 and get_xdg_output is 1, the numbers the marshal
// calls below use.
const wl_message managerRequests[] = {{"destroy", "", nullptr}, {"get_xdg_output", "no", getXdgOutputTypes}};
// The manager sends no events, so it gets no listener.
const wl_interface xdgOutputManagerInterface = {"zxdg_output_manager_v1", 3, 2, managerRequests, 0, nullptr};

// Laid out as the table of function pointers libwayland walks, in the same order as
// xdgOutputEvents.
struct XdgOutputListener {
  void (*logicalPosition)(void*, wl_proxy*, int32_t, int32_t);
  void (*logicalSize)(void*, wl_proxy*, int32_t, int32_t);
  void (*done)(void*, wl_proxy*);
  void (*name)(void*, wl_proxy*, const char*);
  void (*description)(void*, wl_proxy*, const char*);
};

constexpr const char* kXdgOutputKey = "widget-host-xdg-output";

/// One output's xdg_output, on a queue of our own so GDK's events stay GDK's, kept for
/// the monitor's life: the compositor sends its state when it is made and each change
/// after, and making one anew would also send the toolkit's output object a "done".
struct XdgOutputWatch {
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_proxy* manager = nullptr;
  wl_proxy* xdgOutput = nullptr;
  std::string name;
  LogicalArea area;
  bool positioned = false, sized = false;

  // Opcode 0 is destroy on both interfaces, and the flag also frees the proxy; the queue goes last
  // because both proxies were assigned to it.
  ~XdgOutputWatch() {
    if (xdgOutput) wl_proxy_marshal_flags(xdgOutput, 0, nullptr, wl_proxy_get_version(xdgOutput), WL_MARSHAL_FLAG_DESTROY);
    if (manager) wl_proxy_marshal_flags(manager, 0, nullptr, wl_proxy_get_version(manager), WL_MARSHAL_FLAG_DESTROY);
    if (queue) wl_event_queue_destroy(queue);
  }

  /// Everything the compositor has sent so far taken in.
  void catchUp() {
    // Blocks until the compositor has answered everything sent before, dispatching the events that
    // arrive on this queue into the fields.
    if (xdgOutput) wl_display_roundtrip_queue(display, queue);
  }
};

// The registry is made through a wrapper of the display set to the watch's queue, so the registry,
// the bound manager and the xdg_output all deliver to watch->queue rather than GDK's queue. The
// wrapper can go once the registry exists, and the registry once one roundtrip has bound the
// manager.
XdgOutputWatch* startWatch(GdkMonitor* monitor) {
  wl_display* display = gdk_wayland_display_get_wl_display(gdk_monitor_get_display(monitor));
  wl_output* output = gdk_wayland_monitor_get_wl_output(monitor);
  // Returns before anything is stored on the monitor, so a later call tries again.
  if (!display || !output) return nullptr;
  auto* watch = new XdgOutputWatch;
  watch->display = display;
  watch->queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), watch->queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  static const wl_registry_listener registryListener{
      [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
        auto* seen = static_cast<XdgOutputWatch*>(data);
        // Binds only the first manager announced at version 2 or above, capped at 3 to match
        // xdgOutputInterface: announced 4 binds 3, announced 2 binds 2.
        if (std::strcmp(interface, xdgOutputManagerInterface.name) != 0 || seen->manager || version < 2) return;
        seen->manager = static_cast<wl_proxy*>(
            wl_registry_bind(r, name, &xdgOutputManagerInterface, version < 3 ? version : 3));
      },
      [](void*, wl_registry*, uint32_t) {}};
  wl_registry_add_listener(registry, &registryListener, watch);
  wl_display_roundtrip_queue(display, watch->queue);
  wl_registry_destroy(registry);
  if (watch->manager) {
    // Sends get_xdg_output for this monitor's wl_output; the new proxy takes the manager's queue
    // and version.
    watch->xdgOutput = wl_proxy_marshal_flags(watch->manager, 1, &xdgOutputInterface,
                                              wl_proxy_get_version(watch->manager), 0, nullptr, output);
    static const XdgOutputListener outputListener{
        [](void* data, wl_proxy*, int32_t x, int32_t y) {
          // Position and size can arrive in separate events. The flags record that each has
          // arrived, since the area starts at 0,0 and 0,0 is also a real position.
          auto* w = static_cast<XdgOutputWatch*>(data);
          w->area.x = x;
          w->area.y = y;
          w->positioned = true;
        },
        [](void* data, wl_proxy*, int32_t width, int32_t height) {
          auto* w = static_cast<XdgOutputWatch*>(data);
          w->area.width = width;
          w->area.height = height;
          w->sized = true;
        },
        [](void*, wl_proxy*) {},
        [](void* data, wl_proxy*, const char* name) { static_cast<XdgOutputWatch*>(data)->name = name; },
        [](void*, wl_proxy*, const char*) {}};
    // The listener is static, so it outlives every watch; the cast hands the struct over as the
    // pointer table libwayland expects.
    wl_proxy_add_listener(watch->xdgOutput,
                          reinterpret_cast<void (**)(void)>(const_cast<XdgOutputListener*>(&outputListener)), watch);
  }
  // Stored even when no manager was bound, so a monitor without xdg-output does not repeat the
  // registry roundtrip on each call; GLib deletes the watch when the monitor is finalized.
  g_object_set_data_full(G_OBJECT(monitor), kXdgOutputKey, watch,
                         [](gpointer data) { delete static_cast<XdgOutputWatch*>(data); });
  return watch;
}

/// The monitor's xdg-output as the compositor has it now; none without xdg-output.
XdgOutputWatch* xdgOutputOf(GdkMonitor* monitor) {
  auto* watch = static_cast<XdgOutputWatch*>(g_object_get_data(G_OBJECT(monitor), kXdgOutputKey));
  if (!watch) watch = startWatch(monitor);
  // A watch with no xdg_output stands for "no xdg-output" and gives none.
  if (!watch || !watch->xdgOutput) return nullptr;
  watch->catchUp();
  return watch;
}
#endif

}  // namespace

std::string outputConnector(GdkMonitor* monitor) {
  // A stored name is returned without asking again; empty results are never stored, so an unknown
  // name is looked up again on the next call.
  if (const auto* known = static_cast<const char*>(g_object_get_data(G_OBJECT(monitor), kConnectorKey))) return known;
  std::string connector;
#ifdef GDK_WINDOWING_X11
  // GDK names X11 monitors by their RandR output.
  if (GDK_IS_X11_DISPLAY(gdk_monitor_get_display(monitor))) {
    if (const char* model = gdk_monitor_get_model(monitor)) connector = model;
  }
#endif
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(gdk_monitor_get_display(monitor))) {
    // Empty until a name event has been dispatched into the watch.
    if (const auto* watch = xdgOutputOf(monitor)) connector = watch->name;
  }
#endif
  if (!connector.empty()) g_object_set_data_full(G_OBJECT(monitor), kConnectorKey, g_strdup(connector.c_str()), g_free);
  return connector;
}

std::optional<LogicalArea> outputLogicalArea(GdkMonitor* monitor) {
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(gdk_monitor_get_display(monitor))) {
    const auto* watch = xdgOutputOf(monitor);
    // Answers only once both position and size have arrived and the size is positive.
    if (!watch || !watch->positioned || !watch->sized || watch->area.width <= 0 || watch->area.height <= 0) return {};
    return watch->area;
  }
#endif
  (void)monitor;
  return std::nullopt;
}

}  // namespace host::desktop
