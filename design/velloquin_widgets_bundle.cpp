/*
 * Assembles the six widgets in a fixed order; the extension lists them and groups its gallery in
 * this same order, as the extension tests expect.
 */
#include "design/velloquin_widgets_bundle.hpp"

#include "widgets/calendar/calendar_widget.hpp"
#include "widgets/continue/continue_widget.hpp"
#include "widgets/learn/learn_widget.hpp"
#include "widgets/project/project_widget.hpp"
#include "widgets/today/today_widget.hpp"
#include "widgets/todo/todo_widget.hpp"

namespace velloquin {

widgetkit::WidgetBundle VelloquinWidgetsBundle::body() const {
  return widgetkit::WidgetBundle({
      TodayWidget{}.body(),
      TodoWidget{}.body(),
      ContinueWidget{}.body(),
      CalendarWidget{}.body(),
      ProjectWidget{}.body(),
      LearnWidget{}.body(),
  });
}

}  // namespace velloquin
