/*
 * Holds the pieces the widget's faces share: the icon colour, the rounded percentage, the title
 * text, and the ring that shows percentage and fraction together.
 */
#include "widgets/project/project_views.hpp"

#include <cmath>

#include "design/components.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin::project {

using ui::Font;

// Only the full-colour palette uses the project's hex colour; an unreadable or absent one, such as
// "grün", gives the accent.
ui::Color projectColor(const Palette& p, const ProjectItem& project) {
  if (!p.fullColor) return ui::Color::primary();
  return colorFromHex(project.color).value_or(p.accent);
}

std::optional<std::int64_t> percentage(const ProjectItem& project) {
  const std::optional<double> fraction = project.fraction();
  if (!fraction) return std::nullopt;
  const double percent = std::round(*fraction * 100);  // halves away from zero
  // 2^63 is exactly representable; anything at or beyond it (or NaN) is no count.
  constexpr double kLimit = 9223372036854775808.0;
  // The negated range check also rejects NaN, for which every comparison is false. Example: 0.125
  // becomes 12.5, rounds to 13 and passes.
  if (!(percent > -kLimit && percent < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(percent);
}

ui::Text titleText(const ProjectItem& project) {
  if (project.title && !project.title->empty()) return ui::Text(*project.title);
  return ui::Text("Projekt");
}

ui::View percentRing(const Palette& p, const ProjectItem& project, double side) {
  // Without a percentage the middle reads "–".
  const std::optional<std::int64_t> percent = percentage(project);
  const ui::Text middle =
      percent ? ui::Text(ui::LocalizedStringKey("%lld%%", {*percent})) : ui::Text("–");
  // The ring still receives the raw fraction, whatever the middle shows.
  return ui::View(ProgressRing{
                      .value = project.fraction(),
                      .lineWidth = 5,
                      .tint = p.accent,
                      .center = middle.font(Font::system(10.5, Font::Weight::semibold, Font::Design::rounded)
                                                .monospacedDigit()),
                  })
      .frame(side, side);
}

}  // namespace velloquin::project
