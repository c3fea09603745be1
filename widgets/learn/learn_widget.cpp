/*
 * Registers the Learn widget with the host: its kind name, the configuration intent, the provider
 * that makes its entries and the view that draws each one. It also sets the display name, the
 * description and the three supported families, and turns off the host's content margins.
 */
#include "widgets/learn/learn_widget.hpp"

#include <string>

#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/learn/learn_provider.hpp"
#include "widgets/learn/learn_widget_view.hpp"

namespace velloquin::learn {

widgetkit::Widget LearnWidget::body() const {
  return widgetkit::AppIntentConfiguration("VelloquinLernen", std::string(LearnConfigIntent::typeName), LearnProvider{},
                                           [](const LearnEntry& entry) { return ui::View(LearnWidgetView{.entry = entry}); })
      .configurationDisplayName("Lernkarten")
      .description("Fällige Karten schnell zwischendurch lernen – aufdecken und bewerten im Widget.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin::learn
