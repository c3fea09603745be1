// The palette in the view environment: `WidgetShell` publishes it, every component and
// widget view reads it at render time. Outside a shell the light full-colour palette
// applies.
//
//   view.environment<velloquin::PaletteKey>(p);                      // publish
//   velloquin::WithPalette([](const velloquin::Palette& p) {         // read
//     return ui::Text("Heute").foregroundStyle(p.accent);
//   });
#pragma once

#include <functional>

#include "design/palette.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct PaletteKey {
  using Value = Palette;
  /// The light full-colour palette, made once.
  static Value defaultValue();
};

/// The palette of an environment.
inline Palette palette(const ui::EnvironmentValues& env) { return env.get<PaletteKey>(); }

/// A view built from the palette of the environment it is laid out in.
ui::View WithPalette(std::function<ui::View(const Palette&)> content);

}  // namespace velloquin
