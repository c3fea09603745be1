/*
 * Builds Today entries for the widget host: the placeholder from the sample snapshot, the snapshot
 * entry from data loaded with the preview flag, and the timeline from one load that ignores that
 * flag, with each entry made for its own moment.
 */
#include "widgets/today/today_provider.hpp"

#include "data/samples.hpp"

namespace velloquin::today {
namespace {

constexpr int kEntryCount = 16;
// 900 seconds of real time rather than wall-clock quarter hours, so a clock change shifts the
// times shown.
constexpr double kEntrySpacingSeconds = 15 * 60;

}  // namespace

TodayEntry TodayProvider::placeholder(const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  return TodayEntry::make(WidgetData{Samples::snapshot(now), LocalState{}, true}, now);
}

void TodayProvider::getSnapshot(const widgetkit::TimelineProviderContext& context,
                                widgetkit::EntryCompletion<TodayEntry> completion) const {
  const WidgetData data = WidgetData::load(context.isPreview);
  completion(TodayEntry::make(data, foundation::Date::now()));
}

void TodayProvider::getTimeline(const widgetkit::TimelineProviderContext&,
                                widgetkit::TimelineCompletion<TodayEntry> completion) const {
  const foundation::Date now = foundation::Date::now();
  const WidgetData data = WidgetData::load(false);
  widgetkit::Timeline<TodayEntry> timeline;
  for (int i = 0; i < kEntryCount; ++i) {
    timeline.entries.push_back(TodayEntry::make(data, now.addingSeconds(i * kEntrySpacingSeconds)));
  }
  timeline.policy = widgetkit::TimelineReloadPolicy::atEnd();
  completion(std::move(timeline));
}

}  // namespace velloquin::today
