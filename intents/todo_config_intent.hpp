// How a ToDos widget is configured: which tasks it lists, from which board, and whether
// today's done tasks stay visible.
//
//   TodoConfigIntent config;                 // heute, every board, done ones shown
//   config.filter.value();                   // TodoFilter::heute
//   config.board.value();                    // std::optional<BoardEntity>
#pragma once

#include <string_view>
#include <tuple>

#include "intents/board_entity.hpp"
#include "intents/todo_filter.hpp"
#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct TodoConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "TodoConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "ToDos";
    return text;
  }

  appintents::IntentParameter<TodoFilter> filter{
      {.name = "filter", .title = "Auswahl", .defaultValue = TodoFilter::heute}};
  appintents::IntentParameter<std::optional<BoardEntity>> board{{.name = "board", .title = "Nur aus Projekt"}};
  appintents::IntentParameter<bool> showDone{
      {.name = "showDone", .title = "Erledigte von heute zeigen", .defaultValue = true}};

  static auto parameters() {
    return std::tuple{&TodoConfigIntent::filter, &TodoConfigIntent::board, &TodoConfigIntent::showDone};
  }
};

}  // namespace velloquin
