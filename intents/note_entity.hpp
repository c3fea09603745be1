// A note a note widget can show, and the string query that offers the snapshot's notes
// (daily notes left out) after four fixed entries whose ids begin with "@".
//
//   NoteEntityQuery{}.suggestedEntities();         // "@recent", "@daily", "@pinned", "@inbox", notes…
//   NoteEntityQuery{}.entitiesMatching("favorit");  // titles containing it, any letter case
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace velloquin {

struct NoteEntity;

struct NoteEntityQuery {
  std::vector<NoteEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<NoteEntity> suggestedEntities() const;
  /// Entries whose title contains `text`, ignoring letter case by the current locale's rules.
  std::vector<NoteEntity> entitiesMatching(std::string_view text) const;
  std::optional<NoteEntity> defaultResult() const;

 private:
  static std::vector<NoteEntity> all();
};

struct NoteEntity {
  static constexpr std::string_view typeName = "NoteEntity";
  using DefaultQuery = NoteEntityQuery;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation();

  std::string id;
  std::string title;
  std::optional<std::string> subtitle;

  appintents::DisplayRepresentation displayRepresentation() const;
  friend bool operator==(const NoteEntity&, const NoteEntity&) = default;
};

/// Whether `text` contains `part`, ignoring letter case but not accents, by the rules of the
/// process's locale. Every text contains the empty text.
bool localizedCaseInsensitiveContains(std::string_view text, std::string_view part);

}  // namespace velloquin
