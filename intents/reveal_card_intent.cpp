#include "intents/reveal_card_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetkit/widget_center.hpp"

namespace velloquin {

RevealCardIntent::RevealCardIntent(std::string cardIdValue) { cardId = std::move(cardIdValue); }

appintents::IntentResult RevealCardIntent::perform() const {
  SharedStore::toggleReveal(cardId.value());
  widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinLernen");
  return appintents::IntentResult::result();
}

}  // namespace velloquin
