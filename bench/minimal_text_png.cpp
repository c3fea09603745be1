// The floor for one `render`: the least a Pango/Cairo program does to draw a line of
// text and an emoji into a PNG, with fontconfig's default set-up. Time it beside
// `VelloquinWidgets render` (e.g. hyperfine) to see what our own set-up costs.
//
//   cmake --build build --target minimal_text_png && build/bench/minimal_text_png out.png
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>

#include "platform/ui/c_handles.hpp"

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "minimal_text.png";
  const ui::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 340, 80));
  const ui::CairoContextPtr cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  const ui::PangoLayoutPtr layout(pango_cairo_create_layout(cr.get()));
  const ui::PangoFontDescriptionPtr font(pango_font_description_from_string("Sans 15"));
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), "Heute: Analysis lernen \xF0\x9F\x93\x9A", -1);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_move_to(cr.get(), 10, 25);
  pango_cairo_show_layout(cr.get(), layout.get());
  const bool written = cairo_surface_write_to_png(surface.get(), out) == CAIRO_STATUS_SUCCESS;
  if (!written) std::fprintf(stderr, "cannot write %s\n", out);
  return written ? 0 : 1;
}
