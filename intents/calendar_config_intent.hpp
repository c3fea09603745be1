// How a Calendar widget is configured: whether tasks with a date join the agenda.
//
//   CalendarConfigIntent{}.showTodos.value();  // true
#pragma once

#include <string_view>
#include <tuple>

#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct CalendarConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "CalendarConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Kalender";
    return text;
  }

  appintents::IntentParameter<bool> showTodos{
      {.name = "showTodos", .title = "ToDos mit Datum zeigen", .defaultValue = true}};

  static auto parameters() { return std::tuple{&CalendarConfigIntent::showTodos}; }
};

}  // namespace velloquin
