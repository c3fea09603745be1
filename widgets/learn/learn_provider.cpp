/*
 * Builds the Learn widget's timeline from one load of the widget data, evaluated at several
 * moments: now, one second after each successive nextDue, and just after the next midnight. Each
 * entry after the first is made once its predecessor's nextDue has passed, so the chain walks
 * through the waiting cards in due order. A reload is requested kReloadSeconds after now.
 */
#include "widgets/learn/learn_provider.hpp"

#include <algorithm>
#include <vector>

#include "data/date_kit.hpp"
#include "data/samples.hpp"
#include "platform/widgetkit/timeline_provider.hpp"

namespace velloquin::learn {

// The host drives the provider through this interface.
static_assert(widgetkit::AppIntentTimelineProvider<LearnProvider>);

// Built from sample data at the current time, without loading the stored file.
LearnEntry LearnProvider::placeholder(const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  WidgetData data;
  data.snapshot = Samples::snapshot(now);
  data.isSample = true;
  return LearnEntry::make(data, LearnConfigIntent(), now);
}

LearnEntry LearnProvider::snapshot(const LearnConfigIntent& config,
                                   const widgetkit::TimelineProviderContext& context) const {
  return LearnEntry::make(WidgetData::load(context.isPreview), config, foundation::Date::now());
}

widgetkit::Timeline<LearnEntry> LearnProvider::timeline(
    const LearnConfigIntent& config, const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  const WidgetData data = WidgetData::load(false);

  std::vector<LearnEntry> entries{LearnEntry::make(data, config, now)};
  // One second after a card falls due it is already in the due list.
  for (std::size_t added = 0; added < kMaxDueEntries; ++added) {
    const LearnEntry& last = entries.back();
    // Stops when nothing waits, or when nextDue is not after the entry's own date, since another
    // entry at that moment would not move the chain forward.
    if (!last.nextDue || !(*last.nextDue > last.date)) break;
    const foundation::Date at = last.nextDue->addingSeconds(1);
    entries.push_back(LearnEntry::make(data, config, at));
  }

  const foundation::Date midnight = DateKit::nextMidnight(now);
  const bool reachesMidnight = std::any_of(entries.begin(), entries.end(),
                                           [&](const LearnEntry& e) { return e.date >= midnight; });
  // Made one second past midnight so the entry belongs to the new day, when today's counts start
  // again.
  if (!reachesMidnight) entries.push_back(LearnEntry::make(data, config, midnight.addingSeconds(1)));

  std::stable_sort(entries.begin(), entries.end(),
                   [](const LearnEntry& a, const LearnEntry& b) { return a.date < b.date; });
  return {std::move(entries), widgetkit::TimelineReloadPolicy::after(now.addingSeconds(kReloadSeconds))};
}

}  // namespace velloquin::learn
