// How the host lays out and draws one entry of a widget: at the family's size, in the
// chosen scheme and mode, with the host's corners and (unless the widget disables them)
// its content margins.
//
//   host::DrawingOptions options{WidgetFamily::systemMedium, ui::ColorScheme::dark};
//   auto laidOut = host::layOutEntry(widget, entry, options);
//   auto drawn = host::drawEntry(widget, entry, options, "today.png");   // .png .svg .pdf .json
#pragma once

#include <filesystem>
#include <optional>

#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"
#include "host/options.hpp"
#include "platform/widgetkit/widget.hpp"

namespace host {

/// The margins the host puts around content that does not disable them.
inline constexpr double kHostContentMargin = 16;
/// The radius of the widget's corners.
inline constexpr double kHostCornerRadius = 22;

struct DrawingOptions {
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  ui::ColorScheme scheme = ui::ColorScheme::light;
  WidgetRenderingMode mode = WidgetRenderingMode::fullColor;
  /// Device pixels per point of PNG output.
  double scale = 2;
};

ui::RenderOptions renderOptions(const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry, const DrawingOptions& options);

/// Refused when the entry is not the widget's own.
HostResult<ui::LaidOutWidget> layOutEntry(const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry,
                                          const DrawingOptions& options);

/// True for the file endings the host can write: .png, .svg, .pdf and .json (the layout dump).
bool isDrawingFile(const std::filesystem::path& path);

/// Writes the drawn entry; the format follows the file's ending. PNG and layout dumps
/// replace the file atomically.
[[nodiscard]] HostOutcome drawEntry(const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry,
                                   const DrawingOptions& options, const std::filesystem::path& path);

}  // namespace host
