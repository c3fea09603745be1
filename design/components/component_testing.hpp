// Laying out one component for a test: at the top-left of a widget of a given size, with
// a palette in the environment, and reading the shapes it drew.
//
//   using namespace component_testing;
//   const auto w = lay(Pill{.text = "Heute"}, {200, 40});
//   const auto shapes = ofKind(w, ElementKind::shape);
#pragma once

#include <optional>
#include <vector>

#include "design/palette.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin::component_testing {

using ui::Color;
using ui::Element;
using ui::ElementKind;
using ui::Font;
using ui::WidgetRenderingMode;

inline const Palette kLight = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);

/// Lays `view` out at the top-left of a widget of `size`, with `p` in the environment.
inline ui::LaidOutWidget lay(const ui::View& view, ui::Size size, const Palette& p = kLight) {
  ui::RenderOptions o;
  o.size = size;
  o.renderingMode = p.fullColor ? ui::WidgetRenderingMode::fullColor : ui::WidgetRenderingMode::accented;
  o.colorScheme = p.isDark ? ui::ColorScheme::dark : ui::ColorScheme::light;
  const ui::View placed = view.frame({.maxWidth = ui::infinity,
                                      .maxHeight = ui::infinity,
                                      .alignment = ui::Alignment::topLeading})
                              .environment<PaletteKey>(p);
  return ui::layoutWidget(placed, o);
}

inline std::vector<const ui::Element*> ofKind(const ui::LaidOutWidget& w, ui::ElementKind kind) {
  return ui::findAll(w.root, [kind](const ui::Element& e) { return e.kind == kind; });
}

inline std::optional<ui::Paint> fillOf(const ui::Element* e) { return e->shape ? e->shape->fill : std::nullopt; }
inline std::optional<ui::Paint> strokeOf(const ui::Element* e) {
  return e->shape ? e->shape->stroke : std::nullopt;
}

}  // namespace velloquin::component_testing
