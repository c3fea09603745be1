/*
 * Implements the three calls the host makes, each returning one ProjectEntry built by make.
 * placeholder uses the sample snapshot at the current time. snapshot loads stored data and lets
 * previews fall back to samples. timeline loads stored data without that fallback and schedules
 * the next reload.
 */
#include "widgets/project/project_provider.hpp"

#include <algorithm>

#include "data/date_kit.hpp"
#include "data/samples.hpp"
#include "platform/widgetkit/timeline_provider.hpp"

namespace velloquin::project {

// The host drives the provider through this interface.
static_assert(widgetkit::AppIntentTimelineProvider<ProjectProvider>);

ProjectEntry ProjectProvider::placeholder(const widgetkit::TimelineProviderContext& context) const {
  const foundation::Date now = foundation::Date::now();
  WidgetData data;
  // Samples are flagged as such; with a default intent a small widget takes the first sample
  // project and the others show all of them.
  data.snapshot = Samples::snapshot(now);
  data.isSample = true;
  return ProjectEntry::make(data, ProjectConfigIntent(), context.family, now);
}

ProjectEntry ProjectProvider::snapshot(const ProjectConfigIntent& config,
                                       const widgetkit::TimelineProviderContext& context) const {
  const WidgetData data = WidgetData::load(context.isPreview);
  return ProjectEntry::make(data, config, context.family, foundation::Date::now());
}

widgetkit::Timeline<ProjectEntry> ProjectProvider::timeline(
    const ProjectConfigIntent& config, const widgetkit::TimelineProviderContext& context) const {
  const foundation::Date now = foundation::Date::now();
  // false means a placed widget without stored data stays disconnected rather than showing
  // samples.
  const WidgetData data = WidgetData::load(false);
  // Within the hour for new data, and just after midnight for the day words.
  const foundation::Date reload =
      std::min(now.addingSeconds(3600), DateKit::nextMidnight(now).addingSeconds(60));
  return {{ProjectEntry::make(data, config, context.family, now)},
          widgetkit::TimelineReloadPolicy::after(reload)};
}

}  // namespace velloquin::project
