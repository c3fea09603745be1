/*
 * Keeps a provider's entries sorted by date, and uses that order to answer which entry is current,
 * when the next one starts and when to reload.
 */
#include "platform/widgetkit/timeline.hpp"

#include <algorithm>

namespace widgetkit {

AnyTimeline::AnyTimeline(std::vector<AnyTimelineEntry> entries, TimelineReloadPolicy policy)
    : entries_(std::move(entries)), policy_(policy) {
  // A stable sort keeps same-dated entries in provider order, which lets entry() show the last of
  // them that the provider gave.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const AnyTimelineEntry& a, const AnyTimelineEntry& b) { return a.date() < b.date(); });
}

const AnyTimelineEntry* AnyTimeline::entry(foundation::Date now) const {
  if (entries_.empty()) return nullptr;
  // First entry dated after `now`; the one before it is current.
  const auto later = std::upper_bound(entries_.begin(), entries_.end(), now,
                                      [](foundation::Date d, const AnyTimelineEntry& e) { return d < e.date(); });
  if (later == entries_.begin()) return &entries_.front();
  return &*std::prev(later);
}

std::optional<foundation::Date> AnyTimeline::nextEntryDate(foundation::Date now) const {
  for (const auto& e : entries_) {
    // Because the entries are sorted, the first later date found is the earliest; the test is
    // strict, so at 300 the answer is 600, not 300.
    if (e.date() > now) return e.date();
  }
  return std::nullopt;
}

std::optional<foundation::Date> AnyTimeline::reloadDate() const {
  std::vector<foundation::Date> dates;
  dates.reserve(entries_.size());
  for (const auto& e : entries_) dates.push_back(e.date());
  return policy_.reloadDate(dates);
}

}  // namespace widgetkit
