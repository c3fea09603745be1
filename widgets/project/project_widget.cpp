/*
 * Registers the project widget with the host: its kind, its configuration intent, the provider
 * that makes entries, and the view each entry is drawn with.
 */
#include "widgets/project/project_widget.hpp"

#include <string>

#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/project/project_widget_view.hpp"
#include "widgets/project/project_provider.hpp"

namespace velloquin::project {

// Each entry is wrapped in a ProjectWidgetView; with content margins disabled, the view's own
// layout sets its distance from the edges.
widgetkit::Widget ProjectWidget::body() const {
  return widgetkit::AppIntentConfiguration("VelloquinProjekte", std::string(ProjectConfigIntent::typeName), ProjectProvider{},
                                           [](const ProjectEntry& entry) { return ui::View(ProjectWidgetView(entry)); })
      .configurationDisplayName("Projekte")
      .description("Fortschritt, Abgabe und nächste Schritte – für ein Projekt oder alle.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin::project
