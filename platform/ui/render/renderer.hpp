// Drawing a laid-out widget with Cairo, and writing it as PNG (at the options' scale),
// SVG or PDF (in points), or as the layout dump (JSON), chosen by the file's extension.
//
//   ui::LaidOutWidget w = ui::layoutWidget(view, options);
//   if (auto error = ui::writeRendering(w, options, "/tmp/today.png")) report(*error);
//   std::vector<unsigned char> png = ui::renderPNG(w, options);
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"

typedef struct _cairo cairo_t;

namespace ui {

/// What the host paints under a tinted widget instead of its container background;
/// nothing (clear) in full colour.
RGBA hostGround(WidgetRenderingMode mode);

/// The colours a gradient on `e` is drawn with, one per stop, spread evenly along it.
std::vector<RGBA> gradientStops(const LinearGradient& g, const Element& e, const RenderOptions& options);

/// Draws the widget into `cr`, whose user space is the widget's points.
void drawWidget(cairo_t* cr, const LaidOutWidget& widget, const RenderOptions& options);

/// PNG bytes at `options.scale`; empty when drawing failed.
std::vector<unsigned char> renderPNG(const LaidOutWidget& widget, const RenderOptions& options);

enum class VectorFormat { svg, pdf };

/// The drawing as SVG or PDF (in points); absent when Cairo reports a failure.
std::optional<std::string> renderVector(const LaidOutWidget& widget, const RenderOptions& options,
                                        VectorFormat format);

/// What a `.png`, `.svg`, `.pdf` or `.json` file of the drawing holds, by `path`'s ending;
/// absent when drawing failed or the ending is none of these.
std::optional<std::string> renderFileContent(const LaidOutWidget& widget, const RenderOptions& options,
                                             const std::filesystem::path& path);

/// Writes `.png`, `.svg`, `.pdf` or `.json`, replacing the file atomically; the error text
/// when that failed (then the file is left as it was).
std::optional<std::string> writeRendering(const LaidOutWidget& widget,
                                          const RenderOptions& options,
                                          const std::filesystem::path& path);

}  // namespace ui
