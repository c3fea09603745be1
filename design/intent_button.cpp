/*
 * Copies an app intent's type and parameters into the view layer's form.
 */
#include "design/intent_button.hpp"

namespace velloquin {

ui::IntentDescription buttonIntent(const appintents::IntentDescription& described) {
  return ui::IntentDescription{described.type, described.parameters};
}

}  // namespace velloquin
