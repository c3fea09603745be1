// A task board the ToDos widget can be limited to, and the query that offers the
// snapshot's boards.
//
//   BoardEntityQuery{}.suggestedEntities();  // every board, in snapshot order
//   BoardEntityQuery{}.entities({"gone"});   // {{"gone", "Projekt", none}}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace velloquin {

struct BoardEntity;

struct BoardEntityQuery {
  std::vector<BoardEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<BoardEntity> suggestedEntities() const;

 private:
  static std::vector<BoardEntity> all();
};

struct BoardEntity {
  static constexpr std::string_view typeName = "BoardEntity";
  using DefaultQuery = BoardEntityQuery;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation();

  std::string id;
  std::string title;
  std::optional<std::string> icon;

  appintents::DisplayRepresentation displayRepresentation() const;
  friend bool operator==(const BoardEntity&, const BoardEntity&) = default;
};

/// The icon, a space and the title when there is an icon; otherwise the title.
std::string iconAndTitle(const std::optional<std::string>& icon, const std::string& title);

}  // namespace velloquin
