// A project the Projects widget can show alone, and the query that offers the
// snapshot's projects.
//
//   ProjectEntityQuery{}.suggestedEntities();  // every project, in snapshot order
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace velloquin {

struct ProjectEntity;

struct ProjectEntityQuery {
  std::vector<ProjectEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<ProjectEntity> suggestedEntities() const;

 private:
  static std::vector<ProjectEntity> all();
};

struct ProjectEntity {
  static constexpr std::string_view typeName = "ProjectEntity";
  using DefaultQuery = ProjectEntityQuery;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation();

  std::string id;
  std::string title;
  std::optional<std::string> icon;

  appintents::DisplayRepresentation displayRepresentation() const;
  friend bool operator==(const ProjectEntity&, const ProjectEntity&) = default;
};

}  // namespace velloquin
