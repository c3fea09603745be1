/*
 * Turns the shared store's snapshot papers into pick-list entities for the paper widget
 * configuration. Untitled papers get a fallback title, and the project name becomes the subtitle.
 */
#include "intents/paper_entity.hpp"

#include "data/shared_store.hpp"
#include "intents/entity_resolution.hpp"

namespace velloquin {

const appintents::TypeDisplayRepresentation& PaperEntity::typeDisplayRepresentation() {
  static const appintents::TypeDisplayRepresentation type{"Arbeit"};
  return type;
}

appintents::DisplayRepresentation PaperEntity::displayRepresentation() const {
  appintents::DisplayRepresentation shown{title, std::nullopt};
  // An empty project name counts as none, so no blank subtitle line appears.
  if (project && !project->empty()) shown.subtitle = *project;
  return shown;
}

std::vector<PaperEntity> PaperEntityQuery::all() {
  std::vector<PaperEntity> papers;
  const auto snapshot = SharedStore::snapshot();
  // No snapshot, or one without papers, gives an empty list rather than an error.
  if (!snapshot || !snapshot->papers) return papers;
  for (const PaperItem& paper : *snapshot->papers) {
    // A missing title and an empty title both become Unbenannte Arbeit; the project string is
    // copied as it is, even when empty, and displayRepresentation hides it.
    const bool untitled = !paper.title || paper.title->empty();
    papers.push_back({paper.id, untitled ? "Unbenannte Arbeit" : *paper.title, paper.project});
  }
  return papers;
}

std::vector<PaperEntity> PaperEntityQuery::suggestedEntities() const { return all(); }

std::vector<PaperEntity> PaperEntityQuery::entities(const std::vector<std::string>& ids) const {
  // The placeholder always returns an entry, so entities gives one result per requested id; for
  // example, asking for {"p1", "gone"} yields the paper and {"gone", "Arbeit", none}.
  return resolveInOrder(all(), ids, [](const std::string& id) {
    return std::optional<PaperEntity>(PaperEntity{id, "Arbeit", std::nullopt});
  });
}

}  // namespace velloquin
