#include "intents/toggle_note_check_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace velloquin {

appintents::Result<appintents::IntentResult> ToggleNoteCheckIntent::perform() const {
  const foundation::Outcome stored = SharedStore::toggleNoteCheck(noteId.value(), index.value(), checked.value(), text.value());
  // Asked even though this extension declares no note widget: one may be installed.
  widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinNotiz");
  // The widgets are redrawn either way: after a failure they show the state unchanged.
  if (stored.failed()) return appintents::IntentError{stored.error()};
  return appintents::IntentResult::result();
}

}  // namespace velloquin
