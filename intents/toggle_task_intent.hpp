// Ticks a task off, or back on, from a widget's check circle.
//
//   Button(intent: ToggleTaskIntent("t1", true)) …
//   ToggleTaskIntent("t1", true).perform();  // records it, then reloads the widgets showing tasks
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct ToggleTaskIntent {
  static constexpr std::string_view typeName = "ToggleTaskIntent";
  static constexpr bool isDiscoverable = false;  // runs only from the widgets' buttons
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "ToDo abhaken";
    return text;
  }

  appintents::IntentParameter<std::string> taskId{{.name = "taskId", .title = "ToDo"}};
  appintents::IntentParameter<bool> done{{.name = "done", .title = "Erledigt"}};

  static auto parameters() { return std::tuple{&ToggleTaskIntent::taskId, &ToggleTaskIntent::done}; }

  ToggleTaskIntent() = default;
  ToggleTaskIntent(std::string taskIdValue, bool doneValue);

  appintents::Result<appintents::IntentResult> perform() const;
};

}  // namespace velloquin
