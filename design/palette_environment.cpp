/*
 * Backs the environment palette: the key's default is the light full-colour palette, built once
 * and copied on each call, and WithPalette hands its content the environment's palette.
 */
#include "design/palette_environment.hpp"

#include "platform/ui/controls.hpp"

namespace velloquin {

Palette PaletteKey::defaultValue() {
  static const Palette light = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);
  return light;
}

ui::View WithPalette(std::function<ui::View(const Palette&)> content) {
  return ui::WithEnvironment(
      [content = std::move(content)](const ui::EnvironmentValues& env) { return content(palette(env)); });
}

}  // namespace velloquin
