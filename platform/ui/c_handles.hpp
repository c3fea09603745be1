// Owning handles for the C objects of Cairo, Pango, fontconfig, GLib/GObject, GVariant
// and GTK (its widgets are GObjects): each frees or unrefs its
// object when it goes, so an early return or a throw between create and destroy leaks
// nothing. They are std::unique_ptr, so `get()` hands the raw pointer to C calls,
// `release()` gives the ownership away and an empty handle frees nothing.
//
//   ui::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64));
//   ui::CairoContextPtr cr(cairo_create(surface.get()));
//   ui::PangoLayoutPtr layout(pango_cairo_create_layout(cr.get()));
//   ui::GVariantPtr reply(g_dbus_proxy_call_sync(proxy, "Read", args, flags, -1, nullptr, nullptr));
//
// A handle takes over a reference the caller owns (what a `_new`, `_create`, `_copy` or
// `_sync` call returns); for a borrowed one, take a reference first (`g_object_ref`,
// `g_variant_ref_sink` for a floating variant).
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace ui {

/// Deleter calling `Free` on the pointer (never called for an empty handle).
template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* object) const noexcept {
    Free(object);
  }
};

// Cairo
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, FreeWith<cairo_surface_destroy>>;
using CairoContextPtr = std::unique_ptr<cairo_t, FreeWith<cairo_destroy>>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, FreeWith<cairo_pattern_destroy>>;
using CairoPathPtr = std::unique_ptr<cairo_path_t, FreeWith<cairo_path_destroy>>;
using CairoRegionPtr = std::unique_ptr<cairo_region_t, FreeWith<cairo_region_destroy>>;
using CairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, FreeWith<cairo_font_options_destroy>>;

// GLib and GObject
/// Any GObject (a widget, a D-Bus proxy or connection, a Pango layout…): `g_object_unref`.
template <typename T>
using GObjectPtr = std::unique_ptr<T, FreeWith<g_object_unref>>;
/// Memory GLib hands over to be freed with `g_free` (strings, arrays).
template <typename T>
using GMemoryPtr = std::unique_ptr<T, FreeWith<g_free>>;
using GStringPtr = GMemoryPtr<gchar>;
using GVariantPtr = std::unique_ptr<GVariant, FreeWith<g_variant_unref>>;
using GErrorPtr = std::unique_ptr<GError, FreeWith<g_error_free>>;

// Pango
using PangoLayoutPtr = GObjectPtr<PangoLayout>;
using PangoFontMapPtr = GObjectPtr<PangoFontMap>;
using PangoContextPtr = GObjectPtr<PangoContext>;
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, FreeWith<pango_font_description_free>>;
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, FreeWith<pango_attr_list_unref>>;
using PangoLayoutIterPtr = std::unique_ptr<PangoLayoutIter, FreeWith<pango_layout_iter_free>>;

// fontconfig
using FcConfigPtr = std::unique_ptr<FcConfig, FreeWith<FcConfigDestroy>>;
using FcPatternPtr = std::unique_ptr<FcPattern, FreeWith<FcPatternDestroy>>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FreeWith<FcFontSetDestroy>>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FreeWith<FcObjectSetDestroy>>;
using FcCharSetPtr = std::unique_ptr<FcCharSet, FreeWith<FcCharSetDestroy>>;

}  // namespace ui
