// The Projects widget's entry: one project (configured, or the first for a small widget)
// or the overview of all projects, plus the tasks behind the shown project's next steps
// (borrowed from the shared snapshot, which the entry keeps alive) so they show their state.
//
//   ProjectEntry e = ProjectEntry::make(data, config, widgetkit::WidgetFamily::systemSmall, now);
//   if (e.missing) …            // the configured project left the snapshot
//   else if (e.selected) …      // one project
//   else for (auto& p : e.list) …
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/snapshot.hpp"
#include "data/ticked_task.hpp"
#include "data/widget_data.hpp"
#include "intents/project_config_intent.hpp"
#include "platform/foundation/date.hpp"
#include "platform/widgetcenter/widget_family.hpp"

namespace velloquin::project {

struct ProjectEntry {
  foundation::Date date;
  /// The one project shown; absent in the overview and when the configured one is missing.
  std::optional<ProjectItem> selected;
  /// The overview in snapshot order; empty whenever one project is chosen.
  std::vector<ProjectItem> list;
  /// The tasks named by the selected project's next steps, ticks applied, by id; of
  /// repeated ids the first. Ids the snapshot has no task for are not here.
  std::unordered_map<std::string, TickedTask> tasks;
  SharedSnapshot source;  // keeps the borrowed tasks alive
  bool connected = false;
  /// Without a snapshot: why, in German.
  std::string diagnosis = {};
  /// A project is configured but the snapshot no longer holds it.
  bool missing = false;

  static ProjectEntry make(const WidgetData& data, const ProjectConfigIntent& config,
                           widgetkit::WidgetFamily family, foundation::Date now);
};

}  // namespace velloquin::project
