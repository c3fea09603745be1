#include "intents/grade_card_intent.hpp"

#include "data/shared_store.hpp"
#include "platform/widgetkit/widget_center.hpp"

namespace velloquin {

GradeCardIntent::GradeCardIntent(std::string cardIdValue, std::int64_t gradeValue, bool wasNewValue) {
  cardId = std::move(cardIdValue);
  grade = gradeValue;
  wasNew = wasNewValue;
}

appintents::IntentResult GradeCardIntent::perform() const {
  SharedStore::grade(cardId.value(), grade.value(), wasNew.value());
  widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinLernen");
  return appintents::IntentResult::result();
}

}  // namespace velloquin
