/*
 * Chooses an entry for a widget, lays it out once when the preview is made, and draws that layout
 * into GTK drawing areas through a Cairo scale. make returns null when no entry can be chosen or
 * laid out. area records the scale and connects draw with the preview itself as user data, so the
 * preview must outlive every area it hands out.
 */
#include "host/editor/widget_preview.hpp"

#include "platform/foundation/date.hpp"
#include "platform/ui/render/renderer.hpp"
#include "host/drawing.hpp"
#include "host/entry.hpp"

namespace host::editor {

std::unique_ptr<WidgetPreview> WidgetPreview::make(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
                                                   widgetkit::WidgetFamily family, EntrySource source,
                                                   const WindowLook& look) {
  auto entry = chooseEntry(widget, configuration, family, source, std::nullopt, foundation::Date::now());
  if (!entry) return nullptr;
  const DrawingOptions drawing{family, look.scheme, look.mode};
  auto laidOut = layOutEntry(widget, entry.value(), drawing);
  if (!laidOut) return nullptr;
  return std::unique_ptr<WidgetPreview>(
      new WidgetPreview(std::move(laidOut).value(), renderOptions(widget, entry.value(), drawing)));
}

GtkWidget* WidgetPreview::area(double scale) {
  // The preview keeps a single scale, so calling area again rescales every area already handed
  // out.
  scale_ = scale;
  GtkWidget* area = gtk_drawing_area_new();
  // The size is truncated, not rounded: 170 by 170 points at scale 0.75 asks for 127 by 127
  // pixels.
  gtk_widget_set_size_request(area, static_cast<int>(options_.size.width * scale),
                              static_cast<int>(options_.size.height * scale));
  gtk_widget_set_halign(area, GTK_ALIGN_CENTER);
  g_signal_connect(area, "draw", G_CALLBACK(&WidgetPreview::draw), this);
  return area;
}

gboolean WidgetPreview::draw(GtkWidget*, cairo_t* cr, gpointer self) {
  auto* preview = static_cast<WidgetPreview*>(self);
  cairo_save(cr);
  cairo_scale(cr, preview->scale_, preview->scale_);
  ui::drawWidget(cr, preview->laidOut_, preview->options_);
  cairo_restore(cr);
  // TRUE stops other draw handlers from running on this area.
  return TRUE;
}

}  // namespace host::editor
