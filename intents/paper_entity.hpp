// A paper a paper widget can follow, and the query that offers the snapshot's papers.
//
//   PaperEntityQuery{}.entities({"p1"});  // the paper, or {"p1", "Arbeit", none}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace velloquin {

struct PaperEntity;

struct PaperEntityQuery {
  std::vector<PaperEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<PaperEntity> suggestedEntities() const;

 private:
  static std::vector<PaperEntity> all();
};

struct PaperEntity {
  static constexpr std::string_view typeName = "PaperEntity";
  using DefaultQuery = PaperEntityQuery;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation();

  std::string id;
  std::string title;
  /// The project's name as the paper carries it.
  std::optional<std::string> project;

  appintents::DisplayRepresentation displayRepresentation() const;
  friend bool operator==(const PaperEntity&, const PaperEntity&) = default;
};

}  // namespace velloquin
