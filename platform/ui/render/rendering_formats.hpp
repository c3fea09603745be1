// A drawn widget as the bytes of a file: PNG (at the options' scale), SVG or PDF (in
// points), or the layout dump (JSON), chosen by the file's extension.
//
//   ui::LaidOutWidget w = ui::layoutWidget(view, options);
//   if (auto written = ui::writeRendering(w, options, "/tmp/today.png"); written.failed()) {
//     report(written.error());
//   }
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/outcome.hpp"
#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"

namespace ui {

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

/// Writes `.png`, `.svg`, `.pdf` or `.json`, replacing the file atomically; when that
/// failed, the file is left as it was.
foundation::Outcome writeRendering(const LaidOutWidget& widget, const RenderOptions& options,
                                   const std::filesystem::path& path);

}  // namespace ui
