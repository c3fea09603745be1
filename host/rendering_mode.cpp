/*
 * Converts between rendering modes and their text names. `parseRenderingMode` also accepts the
 * short "full" typed on command lines.
 */
#include "host/rendering_mode.hpp"

namespace host {

std::string_view renderingModeName(WidgetRenderingMode mode) {
  switch (mode) {
    case WidgetRenderingMode::fullColor: return "fullColor";
    case WidgetRenderingMode::accented: return "accented";
    case WidgetRenderingMode::vibrant: return "vibrant";
  }
  // Reached only for a value outside the three enumerators, which is then named as full colour.
  return "fullColor";
}

std::optional<WidgetRenderingMode> parseRenderingMode(std::string_view text) {
  if (text == "full" || text == "fullColor") return WidgetRenderingMode::fullColor;
  if (text == "accented") return WidgetRenderingMode::accented;
  if (text == "vibrant") return WidgetRenderingMode::vibrant;
  return std::nullopt;
}

}  // namespace host
