#include "intents/reveal_card_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace velloquin {

RevealCardIntent::RevealCardIntent(std::string cardIdValue) { cardId = std::move(cardIdValue); }

appintents::Result<appintents::IntentResult> RevealCardIntent::perform() const {
  const foundation::Outcome stored = SharedStore::toggleReveal(cardId.value());
  widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinLernen");
  // The widgets are redrawn either way: after a failure they show the state unchanged.
  if (stored.failed()) return appintents::IntentError{stored.error()};
  return appintents::IntentResult::result();
}

}  // namespace velloquin
