/*
 * Registers the Calendar widget with the host. It is an app-intent configuration of kind
 * VelloquinKalender, keyed by CalendarConfigIntent's type name and fed by CalendarProvider. It
 * draws each entry through CalendarWidgetView, offers the small, medium, large and extra-large
 * system families, and turns off the host's content margins.
 */
#include "widgets/calendar/calendar_widget.hpp"

#include <string>

#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/calendar/calendar_provider.hpp"
#include "widgets/calendar/calendar_widget_view.hpp"

namespace velloquin::calendar {

widgetkit::Widget CalendarWidget::body() const {
  // The closure builds each timeline entry's view from that entry alone.
  return widgetkit::AppIntentConfiguration("VelloquinKalender", std::string(CalendarConfigIntent::typeName), CalendarProvider{},
                                           [](const CalendarEntry& entry) { return CalendarWidgetView{entry}.body(); })
      .configurationDisplayName("Kalender")
      .description("Termine, Sitzungen und Abgaben aus Velloquin – groß mit Monatsübersicht.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge, widgetkit::WidgetFamily::systemExtraLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin::calendar
