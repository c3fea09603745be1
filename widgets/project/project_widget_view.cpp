#include "widgets/project/project_widget_view.hpp"

#include <cmath>
#include <limits>

#include "data/deep_link.hpp"
#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/project_views.hpp"

namespace velloquin::project {

using ui::Font;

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
  if (!(percent > -kLimit && percent < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(percent);
}

ui::Text titleText(const ProjectItem& project) {
  if (project.title && !project.title->empty()) return ui::Text(*project.title);
  return ui::Text("Projekt");
}

ui::View percentRing(const Palette& p, const ProjectItem& project, double side) {
  const std::optional<std::int64_t> percent = percentage(project);
  const ui::Text middle =
      percent ? ui::Text(ui::LocalizedStringKey("%lld%%", {*percent})) : ui::Text("–");
  return ui::View(ProgressRing{
                      .value = project.fraction(),
                      .lineWidth = 5,
                      .tint = p.accent,
                      .center = middle.font(Font::system(10.5, Font::Weight::semibold, Font::Design::rounded)
                                                .monospacedDigit()),
                  })
      .frame(side, side);
}

ui::View ProjectWidgetView::body() const {
  const std::string url = entry_.selected ? DeepLink::make("projekt", entry_.selected->id, {})
                                          : DeepLink::projects();
  return ui::View(WidgetShell([self = *this](const Palette& p) {
                    return ui::WithEnvironment([self, p](const ui::EnvironmentValues& env) {
                      return self.content(p, env.widgetFamily);
                    });
                  }))
      .widgetURL(url);
}

ui::View ProjectWidgetView::content(const Palette& p, ui::WidgetFamily family) const {
  const bool small = family == ui::WidgetFamily::systemSmall;
  const bool large = family == ui::WidgetFamily::systemLarge;
  if (!entry_.connected) return NotConnected{.compact = small};
  if (!entry_.selected) {
    if (entry_.missing) {
      return EmptyState{.symbol = "folder.badge.questionmark",
                        .title = "Projekt nicht gefunden",
                        .message = "Wähle über „Widget bearbeiten“ ein anderes Projekt.",
                        .compact = small};
    }
    if (!entry_.list.empty()) {
      return ProjectList{.p = p, .projects = entry_.list, .now = entry_.date, .limit = large ? 6u : 3u};
    }
    return EmptyState{.symbol = "folder",
                      .title = "Noch keine Projekte",
                      .message = small ? std::nullopt : std::optional<std::string>("Lege in Velloquin ein Projekt an."),
                      .compact = small};
  }
  if (small) return ProjectSmall{.p = p, .project = *entry_.selected, .now = entry_.date};
  if (large) return ProjectLarge{.p = p, .project = *entry_.selected, .entry = entry_};
  return ProjectMedium{.p = p, .project = *entry_.selected, .entry = entry_};
}

}  // namespace velloquin::project
