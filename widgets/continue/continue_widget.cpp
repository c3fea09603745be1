#include "widgets/continue/continue_widget.hpp"

#include "design/pending_view.hpp"
#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/continue/continue_provider.hpp"

namespace velloquin {

widgetkit::Widget ContinueWidget::body() const {
  return widgetkit::StaticConfiguration("VelloquinWeiter", ContinueProvider{},
                                        [](const ContinueEntry& entry) { return PendingWidgetView("Weiterarbeiten", entry.date); })
      .configurationDisplayName("Weiterarbeiten")
      .description("Mit einem Klick zurück in die Arbeit oder Notiz, an der du zuletzt gesessen hast.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin
