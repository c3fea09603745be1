// How the host asks a widget to be drawn: in its own colours or tinted.
//
//   auto mode = widgetkit::parseRenderingMode("accented");   // WidgetRenderingMode::accented
//   widgetkit::renderingModeName(*mode);                      // "accented"
#pragma once

#include <optional>
#include <string_view>

namespace widgetkit {

enum class WidgetRenderingMode {
  /// Every colour as the view gives it.
  fullColor,
  /// Accentable parts in the host's accent colour, the rest in white at the view's opacity.
  accented,
  /// Everything white by luminance over a dark background.
  vibrant,
};

/// "fullColor", "accented" or "vibrant".
std::string_view renderingModeName(WidgetRenderingMode mode);
/// The name above, or "full" for full colour as typed on a command line.
std::optional<WidgetRenderingMode> parseRenderingMode(std::string_view text);

}  // namespace widgetkit
