// A widget's preview entry (its sample when no snapshot is readable) laid out once and
// drawn into a GTK drawing area at any scale, straight through Cairo.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"
#include "host/options.hpp"
#include "host/services.hpp"
#include "platform/widgetkit/widget.hpp"

namespace host::editor {

class WidgetPreview {
 public:
  /// Absent when the widget gives no preview for that size.
  static std::unique_ptr<WidgetPreview> make(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
                                             widgetkit::WidgetFamily family, EntrySource source, const WindowLook& look);

  /// A drawing area of the size in points times `scale`; it keeps this preview alive.
  GtkWidget* area(double scale);

 private:
  WidgetPreview(ui::LaidOutWidget laidOut, ui::RenderOptions options)
      : laidOut_(std::move(laidOut)), options_(std::move(options)) {}
  static gboolean draw(GtkWidget* area, cairo_t* cr, gpointer self);

  ui::LaidOutWidget laidOut_;
  ui::RenderOptions options_;
  double scale_ = 1;
};

}  // namespace host::editor
