/*
 * Implements DesktopDrawing::draw: it lays out the entry with the host's options for the placed
 * family and draws it with Cairo at scale 1 into a throw-away ARGB32 surface of that family's
 * display size.
 */
#include "bench/desktop_drawing.hpp"

#include <cairo.h>

#include <stdexcept>

#include "host/drawing.hpp"
#include "platform/ui/render/renderer.hpp"

namespace bench {

void DesktopDrawing::draw(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget,
                          widgetkit::AnyTimelineEntry entry) {
  const host::DrawingOptions drawing{placed.family};
  auto laidOut = host::layOutEntry(widget, entry, drawing);
  if (!laidOut) throw std::runtime_error(laidOut.error().message);
  const widgetkit::Size size = widgetkit::displaySize(placed.family);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width),
                                                        static_cast<int>(size.height));
  cairo_t* cr = cairo_create(surface);
  auto render = host::renderOptions(widget, entry, drawing);
  render.scale = 1;
  ui::drawWidget(cr, laidOut.value(), render);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // The entry replaces this widget's previous one, so the entry drawn last, with its snapshot,
  // stays alive until the widget's next draw.
  shown_.insert_or_assign(placed.id, std::move(entry));
  ++drawn_;
}

}  // namespace bench
