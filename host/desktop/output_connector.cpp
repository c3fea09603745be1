#include "host/desktop/output_connector.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <wayland-client.h>
#endif

#include <cstring>

namespace host::desktop {
namespace {

constexpr const char* kConnectorKey = "widget-host-connector";

#ifdef GDK_WINDOWING_WAYLAND
// The two interfaces of xdg-output (unstable v1) a client needs, as the protocol
// describes them: the manager hands out one xdg_output per wl_output, which names it.
const wl_message xdgOutputRequests[] = {{"destroy", "", nullptr}};
const wl_message xdgOutputEvents[] = {{"logical_position", "ii", nullptr},
                                      {"logical_size", "ii", nullptr},
                                      {"done", "", nullptr},
                                      {"name", "2s", nullptr},
                                      {"description", "2s", nullptr}};
const wl_interface xdgOutputInterface = {"zxdg_output_v1", 3, 1, xdgOutputRequests, 5, xdgOutputEvents};
const wl_interface* getXdgOutputTypes[] = {&xdgOutputInterface, &wl_output_interface};
const wl_message managerRequests[] = {{"destroy", "", nullptr}, {"get_xdg_output", "no", getXdgOutputTypes}};
const wl_interface xdgOutputManagerInterface = {"zxdg_output_manager_v1", 3, 2, managerRequests, 0, nullptr};

struct XdgOutputListener {
  void (*logicalPosition)(void*, wl_proxy*, int32_t, int32_t);
  void (*logicalSize)(void*, wl_proxy*, int32_t, int32_t);
  void (*done)(void*, wl_proxy*);
  void (*name)(void*, wl_proxy*, const char*);
  void (*description)(void*, wl_proxy*, const char*);
};

/// Asks the compositor, on a queue of our own so GDK's events stay GDK's.
std::string waylandConnector(GdkMonitor* monitor) {
  wl_display* display = gdk_wayland_display_get_wl_display(gdk_monitor_get_display(monitor));
  wl_output* output = gdk_wayland_monitor_get_wl_output(monitor);
  if (!display || !output) return {};
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);

  struct Found {
    wl_registry* registry;
    wl_proxy* manager = nullptr;
  } found{registry};
  static const wl_registry_listener registryListener{
      [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
        auto* seen = static_cast<Found*>(data);
        if (std::strcmp(interface, xdgOutputManagerInterface.name) != 0 || seen->manager || version < 2) return;
        seen->manager = static_cast<wl_proxy*>(
            wl_registry_bind(r, name, &xdgOutputManagerInterface, version < 3 ? version : 3));
      },
      [](void*, wl_registry*, uint32_t) {}};
  wl_registry_add_listener(registry, &registryListener, &found);
  wl_display_roundtrip_queue(display, queue);

  std::string connector;
  if (found.manager) {
    wl_proxy* xdgOutput = wl_proxy_marshal_flags(found.manager, 1, &xdgOutputInterface,
                                                 wl_proxy_get_version(found.manager), 0, nullptr, output);
    static const XdgOutputListener outputListener{
        [](void*, wl_proxy*, int32_t, int32_t) {}, [](void*, wl_proxy*, int32_t, int32_t) {},
        [](void*, wl_proxy*) {}, [](void* data, wl_proxy*, const char* name) { *static_cast<std::string*>(data) = name; },
        [](void*, wl_proxy*, const char*) {}};
    wl_proxy_add_listener(xdgOutput, reinterpret_cast<void (**)(void)>(const_cast<XdgOutputListener*>(&outputListener)),
                          &connector);
    wl_display_roundtrip_queue(display, queue);
    wl_proxy_marshal_flags(xdgOutput, 0, nullptr, wl_proxy_get_version(xdgOutput), WL_MARSHAL_FLAG_DESTROY);
    wl_proxy_marshal_flags(found.manager, 0, nullptr, wl_proxy_get_version(found.manager), WL_MARSHAL_FLAG_DESTROY);
  }
  wl_registry_destroy(registry);
  wl_event_queue_destroy(queue);
  return connector;
}
#endif

}  // namespace

std::string outputConnector(GdkMonitor* monitor) {
  if (const auto* known = static_cast<const char*>(g_object_get_data(G_OBJECT(monitor), kConnectorKey))) return known;
  std::string connector;
#ifdef GDK_WINDOWING_X11
  // GDK names X11 monitors by their RandR output.
  if (GDK_IS_X11_DISPLAY(gdk_monitor_get_display(monitor))) {
    if (const char* model = gdk_monitor_get_model(monitor)) connector = model;
  }
#endif
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(gdk_monitor_get_display(monitor))) connector = waylandConnector(monitor);
#endif
  if (!connector.empty()) g_object_set_data_full(G_OBJECT(monitor), kConnectorKey, g_strdup(connector.c_str()), g_free);
  return connector;
}

}  // namespace host::desktop
