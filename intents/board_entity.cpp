/*
 * Backs the board picker. all() reads the snapshot on each call and makes one entity per board,
 * and both queries build on it. entities() resolves requested ids in request order through
 * resolveInOrder, giving an unknown id a placeholder titled "Projekt" with no icon.
 */
#include "intents/board_entity.hpp"

#include "data/shared_store.hpp"
#include "intents/entity_resolution.hpp"

namespace velloquin {

std::string iconAndTitle(const std::optional<std::string>& icon, const std::string& title) {
  // An empty icon counts as none, so only the title shows. An icon with an empty title yields the
  // icon followed by a trailing space.
  if (icon && !icon->empty()) return *icon + " " + title;
  return title;
}

const appintents::TypeDisplayRepresentation& BoardEntity::typeDisplayRepresentation() {
  static const appintents::TypeDisplayRepresentation type{"Projekt"};
  return type;
}

appintents::DisplayRepresentation BoardEntity::displayRepresentation() const {
  return {iconAndTitle(icon, title), std::nullopt};
}

std::vector<BoardEntity> BoardEntityQuery::all() {
  std::vector<BoardEntity> boards;
  const auto snapshot = SharedStore::snapshot();
  // A missing snapshot or a missing boards list yields an empty list, not an error.
  if (!snapshot || !snapshot->boards) return boards;
  for (const BoardRef& board : *snapshot->boards) {
    // Only a missing title falls back; an empty one is the user's choice and stays.
    boards.push_back({board.id, board.title.value_or("Projekt"), board.icon});
  }
  return boards;
}

std::vector<BoardEntity> BoardEntityQuery::suggestedEntities() const { return all(); }

std::vector<BoardEntity> BoardEntityQuery::entities(const std::vector<std::string>& ids) const {
  return resolveInOrder(all(), ids, [](const std::string& id) {
    return std::optional<BoardEntity>(BoardEntity{id, "Projekt", std::nullopt});
  });
}

}  // namespace velloquin
