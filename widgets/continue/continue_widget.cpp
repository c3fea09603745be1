/*
 * Registers the widget with the host under the kind string the view tests also render with. Each
 * provider entry is drawn by the widget view, with a gallery name, a description, the small,
 * medium and large families, and content margins disabled so the view's own layout sets its
 * insets.
 */
#include "widgets/continue/continue_widget.hpp"

#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/continue/continue_provider.hpp"
#include "widgets/continue/continue_widget_view.hpp"

namespace velloquin::continue_ {

widgetkit::Widget ContinueWidget::body() const {
  return widgetkit::StaticConfiguration("VelloquinWeiter", ContinueProvider{},
                                        [](const ContinueEntry& entry) { return ui::View(ContinueWidgetView{.entry = entry}); })
      .configurationDisplayName("Weiterarbeiten")
      .description("Mit einem Klick zurück in die Arbeit oder Notiz, an der du zuletzt gesessen hast.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin::continue_
