#include "intents/toggle_note_check_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetkit/widget_center.hpp"

namespace velloquin {

appintents::IntentResult ToggleNoteCheckIntent::perform() const {
  SharedStore::toggleNoteCheck(noteId.value(), index.value(), checked.value(), text.value());
  // Asked even though this extension declares no note widget: one may be installed.
  widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinNotiz");
  return appintents::IntentResult::result();
}

}  // namespace velloquin
