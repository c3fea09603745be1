#include "intents/note_entity.hpp"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include "data/shared_store.hpp"
#include "intents/entity_resolution.hpp"

namespace velloquin {
namespace {

// Stand for notes a note widget picks when it draws; always offered first.
const std::vector<NoteEntity>& fixedEntries() {
  static const std::vector<NoteEntity> fixed = {
      {"@recent", "Zuletzt bearbeitet", "folgt deiner Arbeit"},
      {"@daily", "Tagesnotiz", "Notiz für heute"},
      {"@pinned", "Erster Favorit", "Stern in der Notiz"},
      {"@inbox", "Eingang", "neuester Eintrag"},
  };
  return fixed;
}

icu::UnicodeString unicode(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

}  // namespace

bool localizedCaseInsensitiveContains(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  const icu::UnicodeString haystack = unicode(text);
  const icu::UnicodeString needle = unicode(part);
  if (haystack.isEmpty()) return false;

  // Collation at secondary strength: letter case is ignored, accents are not. The POSIX
  // locale of a bare "C" environment orders capitals apart from small letters, so it
  // gives way to the root rules there.
  icu::Locale locale = icu::Locale::getDefault();
  if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
  if (U_SUCCESS(status) && rules) {
    rules->setStrength(icu::Collator::SECONDARY);
    icu::StringSearch search(needle, haystack, rules, nullptr, status);
    if (U_SUCCESS(status)) {
      const int32_t found = search.first(status);
      if (U_SUCCESS(status)) return found != USEARCH_DONE;
    }
  }
  // A pattern the collator cannot search (only ignorable characters): plain case folding.
  icu::UnicodeString foldedText = haystack;
  icu::UnicodeString foldedPart = needle;
  return foldedText.foldCase().indexOf(foldedPart.foldCase()) >= 0;
}

const appintents::TypeDisplayRepresentation& NoteEntity::typeDisplayRepresentation() {
  static const appintents::TypeDisplayRepresentation type{"Notiz"};
  return type;
}

appintents::DisplayRepresentation NoteEntity::displayRepresentation() const {
  appintents::DisplayRepresentation shown{title, std::nullopt};
  if (subtitle) shown.subtitle = *subtitle;
  return shown;
}

std::vector<NoteEntity> NoteEntityQuery::all() {
  std::vector<NoteEntity> notes = fixedEntries();
  const auto snapshot = SharedStore::snapshot();
  if (!snapshot || !snapshot->notes) return notes;
  for (const NoteItem& note : *snapshot->notes) {
    if (note.daily) continue;  // the "@daily" entry stands for those
    NoteEntity entity{note.id, note.title.value_or(""), std::nullopt};
    if (entity.title.empty()) entity.title = "Unbenannte Notiz";
    if (note.pinned.value_or(false)) {
      entity.subtitle = "★ Favorit";
    } else if (note.folder && !note.folder->empty()) {
      entity.subtitle = *note.folder;
    }
    notes.push_back(std::move(entity));
  }
  return notes;
}

std::vector<NoteEntity> NoteEntityQuery::suggestedEntities() const { return all(); }

std::vector<NoteEntity> NoteEntityQuery::entities(const std::vector<std::string>& ids) const {
  return resolveInOrder(all(), ids, [](const std::string& id) -> std::optional<NoteEntity> {
    if (id.starts_with("@")) return std::nullopt;  // a fixed entry this build does not know
    return NoteEntity{id, "Notiz", std::nullopt};
  });
}

std::vector<NoteEntity> NoteEntityQuery::entitiesMatching(std::string_view text) const {
  std::vector<NoteEntity> matches;
  for (auto& entity : all()) {
    if (localizedCaseInsensitiveContains(entity.title, text)) matches.push_back(std::move(entity));
  }
  return matches;
}

std::optional<NoteEntity> NoteEntityQuery::defaultResult() const { return fixedEntries().front(); }

}  // namespace velloquin
