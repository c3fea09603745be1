/*
 * Chooses what an entry shows and where a tap leads. body() sets the widget URL from the entry
 * alone, then defers the view until layout, when the environment supplies the family; content()
 * then checks connection, a missing project, the overview list and the empty case before handing a
 * selected project to the small, medium or large face.
 */
#include "widgets/project/project_widget_view.hpp"

#include "data/deep_link.hpp"
#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/project_large.hpp"
#include "widgets/project/project_list.hpp"
#include "widgets/project/project_medium.hpp"
#include "widgets/project/project_small.hpp"

namespace velloquin::project {

// The URL depends neither on connection nor on family, so a disconnected widget still opens the
// selected project.
ui::View ProjectWidgetView::body() const {
  const std::string url = entry_.selected ? DeepLink::make("projekt", entry_.selected->id, {})
                                          : DeepLink::projects();
  // The closures capture copies of the view and the palette, since they run later, during layout.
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
  // Connection is checked first, so a disconnected entry shows no project data even with a project
  // selected.
  if (!entry_.connected) return NotConnected{.diagnosis = entry_.diagnosis, .compact = small};
  if (!entry_.selected) {
    if (entry_.missing) {
      return EmptyState{.symbol = "folder.badge.questionmark",
                        .title = "Projekt nicht gefunden",
                        .message = "Wähle über „Widget bearbeiten“ ein anderes Projekt.",
                        .compact = small};
    }
    if (!entry_.list.empty()) {
      // Large lists up to six projects, small and medium up to three.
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
