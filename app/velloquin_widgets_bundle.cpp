/*
 * Assembles the extension's bundle by asking a freshly made instance of each widget type for its
 * body, so every call of body() builds the whole list anew.
 */
#include "app/velloquin_widgets_bundle.hpp"

#include "widgets/calendar/calendar_widget.hpp"
#include "widgets/continue/continue_widget.hpp"
#include "widgets/learn/learn_widget.hpp"
#include "widgets/project/project_widget.hpp"
#include "widgets/today/today_widget.hpp"
#include "widgets/todo/todo_widget.hpp"

namespace velloquin {

widgetkit::WidgetBundle VelloquinWidgetsBundle::body() const {
  // Reordering these entries reorders the listing.
  return widgetkit::WidgetBundle({
      today::TodayWidget{}.body(),
      todo::TodoWidget{}.body(),
      continue_::ContinueWidget{}.body(),
      calendar::CalendarWidget{}.body(),
      project::ProjectWidget{}.body(),
      learn::LearnWidget{}.body(),
  });
}

}  // namespace velloquin
