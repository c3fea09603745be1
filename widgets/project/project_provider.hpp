// The Projects widget's timeline provider: one entry per timeline, asked again within
// the hour and right after midnight, when deadline and session words change.
//
//   ProjectProvider provider;
//   auto timeline = provider.timeline(config, widgetkit::TimelineProviderContext::make(family));
#pragma once

#include "intents/project_config_intent.hpp"
#include "platform/widgetkit/timeline.hpp"
#include "platform/widgetkit/timeline_provider_context.hpp"
#include "widgets/project/project_entry.hpp"

namespace velloquin::project {

struct ProjectProvider {
  using Entry = ProjectEntry;
  using Intent = ProjectConfigIntent;

  /// The sample projects in the overview (or the first one for a small widget); reads no file.
  Entry placeholder(const widgetkit::TimelineProviderContext& context) const;
  Entry snapshot(const Intent& config, const widgetkit::TimelineProviderContext& context) const;
  widgetkit::Timeline<Entry> timeline(const Intent& config,
                                      const widgetkit::TimelineProviderContext& context) const;
};

}  // namespace velloquin::project
