// Owning handles for the GLib, GObject, GVariant and Cairo objects the desktop host
// creates, so a throw between creating and releasing one leaks nothing.
//
//   widgetkit::GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
//   widgetkit::VariantHandle reply(g_dbus_connection_call_sync(bus.get(), …));
//   widgetkit::GCharHandle path(g_build_filename(a, b, nullptr));
#pragma once

#include <memory>

#include <cairo.h>
#include <gio/gio.h>

namespace host::desktop {

struct GObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantRelease {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct GFreeRelease {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct GErrorRelease {
  void operator()(GError* error) const { g_error_free(error); }
};
struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoRegionRelease {
  void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};

template <typename T>
using GObjectHandle = std::unique_ptr<T, GObjectRelease>;
using VariantHandle = std::unique_ptr<GVariant, VariantRelease>;
using GCharHandle = std::unique_ptr<gchar, GFreeRelease>;
using GErrorHandle = std::unique_ptr<GError, GErrorRelease>;
using CairoSurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoHandle = std::unique_ptr<cairo_t, CairoRelease>;
using CairoRegionHandle = std::unique_ptr<cairo_region_t, CairoRegionRelease>;

}  // namespace host::desktop
