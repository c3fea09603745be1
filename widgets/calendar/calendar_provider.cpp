/*
 * Builds the Calendar widget's entries. The placeholder comes from the sample snapshot, and the
 * snapshot from stored data loaded with the context's preview flag. The timeline repeats one base
 * entry at now, at each start or end of a timed item strictly between now and the next midnight,
 * and one second after midnight. All timeline entries share the base entry's occurrences,
 * connection flag and diagnosis; only their dates differ. The reload comes at whichever is first:
 * two hours on, or a minute past midnight.
 */
#include "widgets/calendar/calendar_provider.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include "data/date_kit.hpp"
#include "data/samples.hpp"

namespace velloquin::calendar {
namespace {

// With now and the after-midnight entry, a timeline holds at most 20 entries.
constexpr std::size_t kMaxBoundaryEntries = 18;
// Two hours in seconds.
constexpr double kReloadAfterSeconds = 2 * 3600;

}  // namespace

// Reads no stored data: the sample snapshot for now, an empty LocalState and a true flag (the
// tests see such entries as connected), with the default configuration.
CalendarEntry CalendarProvider::placeholder(const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  return CalendarEntry::make(WidgetData{Samples::snapshot(now), LocalState{}, true},
                             CalendarConfigIntent(), now);
}

CalendarEntry CalendarProvider::snapshot(const CalendarConfigIntent& config,
                                         const widgetkit::TimelineProviderContext& context) const {
  // In the tests, a preview gives the sample's occurrences, and a non-preview read of an empty
  // store gives a disconnected entry.
  const WidgetData data = WidgetData::load(context.isPreview);
  return CalendarEntry::make(data, config, foundation::Date::now());
}

widgetkit::Timeline<CalendarEntry> CalendarProvider::timeline(
    const CalendarConfigIntent& config, const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  // Always loaded with preview false, so a timeline never takes the sample, even for a preview
  // context.
  const WidgetData data = WidgetData::load(false);
  const CalendarEntry base = CalendarEntry::make(data, config, now);
  const foundation::Date midnight = DateKit::nextMidnight(now);

  // Each start and end of a timed item later today changes what the lists show.
  std::set<foundation::Date> boundaries;
  // Both comparisons are strict. A moment equal to now is dropped because now already has an
  // entry, and midnight itself is dropped too. Example: at 08:00 an item from 08:00 to 09:00 adds
  // only 09:00.
  const auto addIfLaterToday = [&](foundation::Date moment) {
    if (now < moment && moment < midnight) boundaries.insert(moment);
  };
  for (const Occurrence& occ : base.occurrences) {
    // All-day items mark no boundary within the day.
    if (occ.allDay) continue;
    addIfLaterToday(occ.start);
    addIfLaterToday(occ.end);
  }

  // The set has already merged duplicates, such as one item's end equal to the next one's start.
  std::vector<foundation::Date> dates{now};
  const auto firstBoundaries =
      std::min(boundaries.size(), kMaxBoundaryEntries);  // the set is sorted ascending
  // Only the earliest kMaxBoundaryEntries boundaries are kept; later ones get no entry of their
  // own.
  dates.insert(dates.end(), boundaries.begin(),
               std::next(boundaries.begin(), static_cast<std::ptrdiff_t>(firstBoundaries)));
  dates.push_back(midnight.addingSeconds(1));

  widgetkit::Timeline<CalendarEntry> timeline;
  for (const foundation::Date date : dates) {
    timeline.entries.push_back(CalendarEntry{date, base.occurrences, base.connected, base.diagnosis});
  }
  // addingSeconds counts real seconds. At 22:30, min(00:30, 00:01) gives 00:01; at 08:00 it gives
  // 10:00. Across the autumn clock change, 01:30 plus 7200 s lands on the second 02:30.
  timeline.policy = widgetkit::TimelineReloadPolicy::after(
      std::min(now.addingSeconds(kReloadAfterSeconds), midnight.addingSeconds(60)));
  return timeline;
}

}  // namespace velloquin::calendar
