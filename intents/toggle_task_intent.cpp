#include "intents/toggle_task_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace velloquin {

ToggleTaskIntent::ToggleTaskIntent(std::string taskIdValue, bool doneValue) {
  taskId = std::move(taskIdValue);
  done = doneValue;
}

appintents::Result<appintents::IntentResult> ToggleTaskIntent::perform() const {
  const foundation::Outcome stored = SharedStore::toggleTask(taskId.value(), done.value());
  // Every widget that lists tasks or counts them; asked whatever the store managed.
  auto& center = widgetkit::WidgetCenter::shared();
  center.reloadTimelines("VelloquinToDos");
  center.reloadTimelines("VelloquinKalender");
  center.reloadTimelines("VelloquinProjekte");
  center.reloadTimelines("VelloquinHeute");
  // The widgets are redrawn either way: after a failure they show the state unchanged.
  if (stored.failed()) return appintents::IntentError{stored.error()};
  return appintents::IntentResult::result();
}

}  // namespace velloquin
