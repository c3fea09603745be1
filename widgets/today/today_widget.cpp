/*
 * Registers the Mein Tag widget with the host: a static configuration of kind "VelloquinHeute" fed
 * by TodayProvider. Each entry is drawn by TodayWidgetView, in all four families, with the host's
 * content margins turned off.
 */
#include "widgets/today/today_widget.hpp"

#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/today/today_provider.hpp"
#include "widgets/today/today_widget_view.hpp"

namespace velloquin::today {

widgetkit::Widget TodayWidget::body() const {
  return widgetkit::StaticConfiguration("VelloquinHeute", TodayProvider{},
                                        [](const TodayEntry& entry) { return TodayWidgetView{entry}.body(); })
      .configurationDisplayName("Mein Tag")
      .description("Freie Zeit in deiner Arbeitszeit, Termine und Arbeitsblöcke – und was heute fällig ist.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge, widgetkit::WidgetFamily::systemExtraLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin::today
