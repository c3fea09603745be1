/*
 * Builds a ProjectEntry from loaded widget data. A configured project is looked up by exact id.
 * Without one, a small widget takes the first project and larger families take the whole list. For
 * a selected project only, each next-step brief whose id the snapshot resolves stores its ticked
 * task, and the snapshot handle is kept in source.
 */
#include "widgets/project/project_entry.hpp"

#include <algorithm>

namespace velloquin::project {

ProjectEntry ProjectEntry::make(const WidgetData& data, const ProjectConfigIntent& config,
                                widgetkit::WidgetFamily family, foundation::Date now) {
  ProjectEntry entry;
  entry.date = now;
  entry.connected = data.snapshot.has_value();
  entry.diagnosis = data.diagnosis;
  entry.source = data.snapshot;

  // A static empty list lets projects stay a reference whether or not a snapshot exists.
  static const std::vector<ProjectItem> kNone;
  const std::vector<ProjectItem>& projects =
      data.snapshot && data.snapshot->projects ? *data.snapshot->projects : kNone;

  if (const std::optional<ProjectEntity> chosen = config.project.value()) {
    const std::string& wanted = chosen->id;
    // find_if stops at the first match, so with repeated project ids the earliest wins.
    const auto found = std::find_if(projects.begin(), projects.end(),
                                    [&](const ProjectItem& p) { return p.id == wanted; });
    if (found != projects.end()) {
      entry.selected = *found;
    } else {
      // This also happens without a snapshot, since the search then runs over the empty list.
      entry.missing = true;
    }
  } else if (family == widgetkit::WidgetFamily::systemSmall) {
    // A small widget has room for one project only: the first.
    if (!projects.empty()) entry.selected = projects.front();
  } else {
    entry.list = projects;
  }
  if (entry.selected && entry.selected->next) {
    for (const TaskBrief& brief : *entry.selected->next) {
      if (const TaskById* found = data.snapshot.task(brief.id)) {
        // try_emplace keeps the first entry when a brief id repeats.
        entry.tasks.try_emplace(brief.id, data.ticked(*found->first));
      }
    }
  }
  return entry;
}

}  // namespace velloquin::project
