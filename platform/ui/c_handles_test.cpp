/*
 * Checks that the handles really drop their references: one test through a throw, one on a Cairo
 * surface's reference count.
 */
#include "platform/ui/c_handles.hpp"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <stdexcept>

namespace ui {
namespace {

void noteFinalized(gpointer finalized, GObject*) { *static_cast<bool*>(finalized) = true; }

TEST(CHandles, ReleaseTheirReferenceWhenTheyGoEvenThroughAThrow) {
  bool finalized = false;
  try {
    const PangoFontMapPtr map(pango_cairo_font_map_new());
    g_object_weak_ref(G_OBJECT(map.get()), noteFinalized, &finalized);
    const PangoContextPtr context(pango_font_map_create_context(map.get()));
    throw std::runtime_error("between create and destroy");
  } catch (const std::runtime_error&) {
  }
  // True only once the map is finalized, so both handles must have dropped their references while
  // the exception unwound.
  EXPECT_TRUE(finalized);
}

TEST(CHandles, ACairoContextKeepsItsSurfaceOnlyWhileItLives) {
  const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
  {
    const CairoContextPtr cr(cairo_create(surface.get()));
    // cairo_create takes its own reference on the surface, so the count exceeds one while the
    // context lives.
    EXPECT_GT(cairo_surface_get_reference_count(surface.get()), 1u);
  }
  EXPECT_EQ(cairo_surface_get_reference_count(surface.get()), 1u);
}

}  // namespace
}  // namespace ui
