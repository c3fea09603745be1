// How the host asks a widget to be drawn: in its own colours or tinted.
//
//   auto mode = host::parseRenderingMode("accented");   // WidgetRenderingMode::accented
//   host::renderingModeName(*mode);                      // "accented"
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/color.hpp"

namespace host {

/// The view layer's modes: full colour, accented (tinted) and vibrant.
using WidgetRenderingMode = ui::WidgetRenderingMode;

/// "fullColor", "accented" or "vibrant".
std::string_view renderingModeName(WidgetRenderingMode mode);
/// The name above, or "full" for full colour as typed on a command line.
std::optional<WidgetRenderingMode> parseRenderingMode(std::string_view text);

}  // namespace host
