/*
 * Backs the deck picker, which identifies decks by name. all() rereads the snapshot on each call
 * and makes one entity per deck from its name and optional card total. suggestedEntities returns
 * that list, and entities resolves ids in request order, giving a name that is not found a
 * placeholder without a total.
 */
#include "intents/deck_entity.hpp"

#include "data/shared_store.hpp"
#include "intents/entity_resolution.hpp"
#include "platform/foundation/count_text.hpp"

namespace velloquin {

const appintents::TypeDisplayRepresentation& DeckEntity::typeDisplayRepresentation() {
  static const appintents::TypeDisplayRepresentation type{"Sammlung"};
  return type;
}

appintents::DisplayRepresentation DeckEntity::displayRepresentation() const {
  appintents::DisplayRepresentation shown{id, std::nullopt};
  // The subtitle appears only when the total is known. countText groups thousands, so 1200 gives
  // "1.200 Karten" and 0 gives "0 Karten".
  if (total) shown.subtitle = foundation::countText(*total) + " Karten";
  return shown;
}

std::vector<DeckEntity> DeckEntityQuery::all() {
  std::vector<DeckEntity> decks;
  const auto snapshot = SharedStore::snapshot();
  // A missing snapshot, learn section or decks list each yield an empty list.
  if (!snapshot || !snapshot->learn || !snapshot->learn->decks) return decks;
  for (const DeckInfo& deck : *snapshot->learn->decks) decks.push_back({deck.name, deck.total});
  return decks;
}

std::vector<DeckEntity> DeckEntityQuery::suggestedEntities() const { return all(); }

std::vector<DeckEntity> DeckEntityQuery::entities(const std::vector<std::string>& ids) const {
  // Names must match exactly; "latein" does not find "Latein" and gets a placeholder.
  return resolveInOrder(all(), ids,
                        [](const std::string& id) { return std::optional<DeckEntity>(DeckEntity{id, std::nullopt}); });
}

}  // namespace velloquin
