// A flash-card deck the Learn widget can be limited to, identified by its name, and the
// query that offers the snapshot's decks.
//
//   DeckEntity{"Latein", 0}.displayRepresentation();  // "Latein", subtitle "0 Karten"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace velloquin {

struct DeckEntity;

struct DeckEntityQuery {
  std::vector<DeckEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<DeckEntity> suggestedEntities() const;

 private:
  static std::vector<DeckEntity> all();
};

struct DeckEntity {
  static constexpr std::string_view typeName = "DeckEntity";
  using DefaultQuery = DeckEntityQuery;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation();

  /// The deck's name.
  std::string id;
  std::optional<std::int64_t> total;

  appintents::DisplayRepresentation displayRepresentation() const;
  friend bool operator==(const DeckEntity&, const DeckEntity&) = default;
};

}  // namespace velloquin
