#include "widgets/todo/todo_widget.hpp"

#include <string>

#include "platform/widgetkit/widget_configuration.hpp"
#include "widgets/todo/todo_widget_view.hpp"
#include "widgets/todo/todo_provider.hpp"

namespace velloquin::todo {

widgetkit::Widget TodoWidget::body() const {
  // Each entry arrives as a shared pointer and is moved into the view, so copies of that view read
  // the one entry without copying it.
  return widgetkit::AppIntentConfiguration("VelloquinToDos", std::string(TodoConfigIntent::typeName), TodoProvider{},
                                           [](std::shared_ptr<const TodoEntry> entry) { return ui::View(TodoWidgetView(std::move(entry))); })
      .configurationDisplayName("ToDos")
      .description("Offene ToDos aus Velloquin – abhaken direkt im Widget.")
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                          widgetkit::WidgetFamily::systemLarge})
      .contentMarginsDisabled();
}

}  // namespace velloquin::todo
