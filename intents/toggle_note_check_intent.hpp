// Ticks a checkbox inside a note. Registered for note widgets; no view of this extension
// builds it, so it has only the empty initialiser and gets its values from the registry.
//
//   registry.perform("ToggleNoteCheckIntent",
//                    {{"noteId", "n1"}, {"index", "2"}, {"checked", "true"}, {"text", "Milch"}});
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct ToggleNoteCheckIntent {
  static constexpr std::string_view typeName = "ToggleNoteCheckIntent";
  static constexpr bool isDiscoverable = false;
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Häkchen in Notiz setzen";
    return text;
  }

  appintents::IntentParameter<std::string> noteId{{.name = "noteId", .title = "Notiz"}};
  appintents::IntentParameter<std::int64_t> index{
      {.name = "index", .title = "Nummer", .controlStyle = appintents::IntControlStyle::stepper}};
  appintents::IntentParameter<bool> checked{{.name = "checked", .title = "Gesetzt"}};
  appintents::IntentParameter<std::string> text{{.name = "text", .title = "Text"}};

  static auto parameters() {
    return std::tuple{&ToggleNoteCheckIntent::noteId, &ToggleNoteCheckIntent::index, &ToggleNoteCheckIntent::checked,
                      &ToggleNoteCheckIntent::text};
  }

  appintents::Result<appintents::IntentResult> perform() const;
};

}  // namespace velloquin
