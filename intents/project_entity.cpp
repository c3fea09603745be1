/*
 * Offers the snapshot's projects as pick-list entities for the Projects widget configuration,
 * passing each project's optional icon and its title to iconAndTitle. Unknown ids resolve to a
 * generic Projekt entry, so entities returns one result per id asked.
 */
#include "intents/project_entity.hpp"

#include "intents/board_entity.hpp"
#include "data/shared_store.hpp"
#include "intents/entity_resolution.hpp"

namespace velloquin {

const appintents::TypeDisplayRepresentation& ProjectEntity::typeDisplayRepresentation() {
  static const appintents::TypeDisplayRepresentation type{"Projekt"};
  return type;
}

appintents::DisplayRepresentation ProjectEntity::displayRepresentation() const {
  // The subtitle is always empty, and the icon is never shown separately.
  return {iconAndTitle(icon, title), std::nullopt};
}

std::vector<ProjectEntity> ProjectEntityQuery::all() {
  std::vector<ProjectEntity> projects;
  const auto snapshot = SharedStore::snapshot();
  // Without a snapshot or its project list, the query offers nothing.
  if (!snapshot || !snapshot->projects) return projects;
  for (const ProjectItem& project : *snapshot->projects) {
    // Missing and empty titles both fall back to Projekt, the same text an unknown id gets, so
    // those entries look alike in the list.
    const bool untitled = !project.title || project.title->empty();
    projects.push_back({project.id, untitled ? "Projekt" : *project.title, project.icon});
  }
  return projects;
}

std::vector<ProjectEntity> ProjectEntityQuery::suggestedEntities() const { return all(); }

std::vector<ProjectEntity> ProjectEntityQuery::entities(const std::vector<std::string>& ids) const {
  return resolveInOrder(all(), ids, [](const std::string& id) {
    return std::optional<ProjectEntity>(ProjectEntity{id, "Projekt", std::nullopt});
  });
}

}  // namespace velloquin
