// The intent a button runs, in the form the view layer carries: the intent's type name and
// its parameters as texts, which the host turns back into the intent on a tap.
//
//   ui::Button(velloquin::buttonIntent(ToggleTaskIntent(task.id, true)), label);
#pragma once

#include "platform/appintents/app_intent.hpp"
#include "platform/ui/element.hpp"

namespace velloquin {

ui::IntentDescription buttonIntent(const appintents::IntentDescription& described);

template <class Intent>
ui::IntentDescription buttonIntent(const Intent& intent) {
  return buttonIntent(appintents::describe(intent));
}

}  // namespace velloquin
