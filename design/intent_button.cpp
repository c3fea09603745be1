#include "design/intent_button.hpp"

namespace velloquin {

ui::IntentDescription buttonIntent(const appintents::IntentDescription& described) {
  ui::IntentDescription intent{described.type, nlohmann::json::object()};
  for (const auto& [name, text] : described.parameters) intent.parameters[name] = text;
  return intent;
}

}  // namespace velloquin
