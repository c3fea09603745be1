// How a note widget is configured: which note and on which paper colour. Registered for
// note widgets; this extension declares none itself.
//
//   NoteConfigIntent{}.tint.value();  // NoteTint::papier
#pragma once

#include <string_view>
#include <tuple>

#include "intents/note_entity.hpp"
#include "intents/note_tint.hpp"
#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct NoteConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "NoteConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Notizzettel";
    return text;
  }

  appintents::IntentParameter<std::optional<NoteEntity>> note{{.name = "note", .title = "Notiz"}};
  appintents::IntentParameter<NoteTint> tint{{.name = "tint", .title = "Farbe", .defaultValue = NoteTint::papier}};

  static auto parameters() { return std::tuple{&NoteConfigIntent::note, &NoteConfigIntent::tint}; }
};

}  // namespace velloquin
