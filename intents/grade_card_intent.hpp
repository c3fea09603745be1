// Grades a flash card from the Learn widget's grade buttons. The grade goes to the store
// as given; the store keeps the queued grade within 0 to 3.
//
//   Button(intent: GradeCardIntent("c1", 2, false)) …
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct GradeCardIntent {
  static constexpr std::string_view typeName = "GradeCardIntent";
  static constexpr bool isDiscoverable = false;
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Lernkarte bewerten";
    return text;
  }

  appintents::IntentParameter<std::string> cardId{{.name = "cardId", .title = "Karte"}};
  appintents::IntentParameter<std::int64_t> grade{
      {.name = "grade", .title = "Bewertung", .controlStyle = appintents::IntControlStyle::stepper}};
  appintents::IntentParameter<bool> wasNew{{.name = "wasNew", .title = "Neue Karte"}};

  static auto parameters() {
    return std::tuple{&GradeCardIntent::cardId, &GradeCardIntent::grade, &GradeCardIntent::wasNew};
  }

  GradeCardIntent() = default;
  GradeCardIntent(std::string cardIdValue, std::int64_t gradeValue, bool wasNewValue);

  appintents::Result<appintents::IntentResult> perform() const;
};

}  // namespace velloquin
