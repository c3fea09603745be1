/*
 * Maps symbol names to ligature strings through one static sorted map, built on the first call and
 * shared by every later call. symbolLigature looks a name up in that map and yields none for any
 * name it lacks.
 */
#include "platform/ui/symbols.hpp"

namespace ui {

const std::map<std::string, std::string, std::less<>>& symbolTable() {
  // std::less<> makes the comparator transparent, so find can take a string_view without first
  // building a std::string.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"arrow.counterclockwise", "replay"},
      {"arrow.right", "arrow_forward"},
      {"arrow.uturn.forward.circle.fill", "arrow_circle_right"},
      {"books.vertical", "library_books"},
      {"calendar", "calendar_today"},
      {"calendar.badge.plus", "edit_calendar"},
      {"checklist", "checklist"},
      {"checkmark", "check"},
      {"checkmark.circle", "check_circle_outline"},
      {"checkmark.seal", "verified"},
      {"doc.richtext", "article"},
      {"eye", "visibility"},
      {"flag", "outlined_flag"},
      {"flag.fill", "flag"},
      {"flame", "local_fire_department"},
      {"folder", "folder"},
      {"folder.badge.questionmark", "folder_off"},
      {"graduationcap", "school"},
      {"graduationcap.fill", "school"},
      {"note.text", "sticky_note_2"},
      {"note.text.badge.plus", "note_add"},
      {"plus", "add"},
      {"rectangle.on.rectangle.angled", "style"},
      {"rectangle.stack.badge.plus", "library_add"},
      {"square.and.pencil", "edit_note"},
      {"sun.max", "light_mode"},
      {"text.alignleft", "format_align_left"},
  };
  return table;
}

std::optional<std::string> symbolLigature(std::string_view name) {
  const auto& table = symbolTable();
  // Returns a copy of the mapped ligature. An unknown or empty name gives std::nullopt.
  if (auto it = table.find(name); it != table.end()) return it->second;
  return std::nullopt;
}

}  // namespace ui
