#include "widgets/todo/todo_widget.hpp"

#include <string>

#include "design/pending_view.hpp"
#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/todo/todo_provider.hpp"

namespace velloquin {

widgetkit::Widget TodoWidget::body() const {
  return widgetkit::AppIntentConfiguration("VelloquinToDos", std::string(TodoConfigIntent::typeName), TodoProvider{},
                                           [](const TodoEntry& entry) { return PendingWidgetView("ToDos", entry.date); })
      .configurationDisplayName("ToDos")
      .description("Offene ToDos aus Velloquin – abhaken direkt im Widget.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin
