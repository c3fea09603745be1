// The Projects widget's entry: one project (configured, or the first for a small widget)
// or the overview of all projects, plus the tasks by id so next steps show their state.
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
#include "data/widget_data.hpp"
#include "intents/project_config_intent.hpp"
#include "platform/foundation/date.hpp"
#include "platform/widgetkit/widget_family.hpp"

namespace velloquin {

struct ProjectEntry {
  foundation::Date date;
  /// The one project shown; absent in the overview and when the configured one is missing.
  std::optional<ProjectItem> selected;
  /// The overview in snapshot order; empty whenever one project is chosen.
  std::vector<ProjectItem> list;
  /// Every task with the overlay applied, by id; of repeated ids the first stays.
  std::unordered_map<std::string, TaskItem> tasks;
  bool connected = false;
  /// A project is configured but the snapshot no longer holds it.
  bool missing = false;

  static ProjectEntry make(const WidgetData& data, const ProjectConfigIntent& config,
                           widgetkit::WidgetFamily family, foundation::Date now);
};

}  // namespace velloquin
