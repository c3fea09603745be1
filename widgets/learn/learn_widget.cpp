#include "widgets/learn/learn_widget.hpp"

#include <string>

#include "design/pending_view.hpp"
#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/learn/learn_provider.hpp"

namespace velloquin {

widgetkit::Widget LearnWidget::body() const {
  return widgetkit::AppIntentConfiguration("VelloquinLernen", std::string(LearnConfigIntent::typeName), LearnProvider{},
                                           [](const LearnEntry& entry) { return PendingWidgetView("Lernkarten", entry.date); })
      .configurationDisplayName("Lernkarten")
      .description("Fällige Karten schnell zwischendurch lernen – aufdecken und bewerten im Widget.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin
