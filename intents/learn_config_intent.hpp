// How a Learn widget is configured: one deck, or none for every card.
//
//   LearnConfigIntent{}.deck.value();  // std::nullopt: all decks
#pragma once

#include <string_view>
#include <tuple>

#include "intents/deck_entity.hpp"
#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct LearnConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "LearnConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Lernkarten";
    return text;
  }

  appintents::IntentParameter<std::optional<DeckEntity>> deck{{.name = "deck", .title = "Sammlung (leer = alle)"}};

  static auto parameters() { return std::tuple{&LearnConfigIntent::deck}; }
};

}  // namespace velloquin
