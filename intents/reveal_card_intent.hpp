// Turns a flash card over in the Learn widget, or back when it already shows its answer.
//
//   Button(intent: RevealCardIntent("c1")) …
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct RevealCardIntent {
  static constexpr std::string_view typeName = "RevealCardIntent";
  static constexpr bool isDiscoverable = false;
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Antwort zeigen";
    return text;
  }

  appintents::IntentParameter<std::string> cardId{{.name = "cardId", .title = "Karte"}};

  static auto parameters() { return std::tuple{&RevealCardIntent::cardId}; }

  RevealCardIntent() = default;
  explicit RevealCardIntent(std::string cardIdValue);

  appintents::Result<appintents::IntentResult> perform() const;
};

}  // namespace velloquin
