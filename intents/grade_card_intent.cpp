#include "intents/grade_card_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace velloquin {

GradeCardIntent::GradeCardIntent(std::string cardIdValue, std::int64_t gradeValue, bool wasNewValue) {
  cardId = std::move(cardIdValue);
  grade = gradeValue;
  wasNew = wasNewValue;
}

appintents::Result<appintents::IntentResult> GradeCardIntent::perform() const {
  const foundation::Outcome stored = SharedStore::grade(cardId.value(), grade.value(), wasNew.value());
  widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinLernen");
  // The widgets are redrawn either way: after a failure they show the state unchanged.
  if (stored.failed()) return appintents::IntentError{stored.error()};
  return appintents::IntentResult::result();
}

}  // namespace velloquin
