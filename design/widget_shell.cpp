/*
 * Builds the shell's views. PaperBackground stacks a white sheen, fading from the top-left corner
 * to the centre, over the palette's paper. WidgetShell::body waits for the host environment so it
 * can make the palette, pick the margin and choose a given background or the paper before wrapping
 * the content.
 */
#include "design/widget_shell.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"

namespace velloquin {

ui::View PaperBackground::body() const {
  // Dark palettes get a far fainter sheen (0.03 against 0.5), so the white wash stays subtle on
  // dark paper.
  const ui::Color sheen = ui::Color::white().opacity(palette.isDark ? 0.03 : 0.5);
  return ui::ZStack({
      ui::Rectangle().fill(palette.paper),
      ui::Rectangle().fill(ui::LinearGradient{{sheen, ui::Color::clear()},
                                              ui::UnitPoint::topLeading(),
                                              ui::UnitPoint::center()}),
  });
}

ui::View WidgetShell::body() const {
  return ui::WithEnvironment([background = background_,
                              content = content_](const ui::EnvironmentValues& env) {
    const Palette p = Palette::make(env.colorScheme, env.widgetRenderingMode);
    const double margin =
        env.widgetFamily == ui::WidgetFamily::systemExtraLarge ? kExtraLargeMargin : kMargin;
    const ui::View ground = background ? (*background)(p) : ui::View(PaperBackground{p});
    return content(p)
        .lineLimit(1)
        .padding(margin)
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity,
                .alignment = ui::Alignment::topLeading})
        .clipped(false)
        .environment<PaletteKey>(p)
        .foregroundStyle(p.text)
        .containerBackground(ground);
  });
}

}  // namespace velloquin
