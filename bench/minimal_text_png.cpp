// The floor for one `render`: the least a Pango/Cairo program does to draw a line of
// text and an emoji into a PNG, with fontconfig's default set-up. Time it beside
// `VelloquinWidgets render` (e.g. hyperfine) to see what our own set-up costs.
//
//   cmake --build build --target minimal_text_png && build/bench/minimal_text_png out.png
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "minimal_text.png";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 340, 80);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans 15");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "Heute: Analysis lernen \xF0\x9F\x93\x9A", -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 10, 25);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, out) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) std::fprintf(stderr, "cannot write %s\n", out);
  return written ? 0 : 1;
}
