// Drawing a laid-out widget with Cairo; rendering_formats.hpp (included) turns the
// drawing into files.
//
//   ui::LaidOutWidget w = ui::layoutWidget(view, options);
//   ui::drawWidget(cr, w, options);
//   std::vector<unsigned char> png = ui::renderPNG(w, options);
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/rendering_formats.hpp"

typedef struct _cairo cairo_t;

namespace ui {

/// What the host paints under a tinted widget instead of its container background;
/// nothing (clear) in full colour.
RGBA hostGround(WidgetRenderingMode mode);

/// The colours a gradient on `e` is drawn with, one per stop, spread evenly along it.
std::vector<RGBA> gradientStops(const LinearGradient& g, const Element& e, const RenderOptions& options);

/// Draws the widget into `cr`, whose user space is the widget's points.
void drawWidget(cairo_t* cr, const LaidOutWidget& widget, const RenderOptions& options);

}  // namespace ui
