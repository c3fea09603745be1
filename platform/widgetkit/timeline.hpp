// A timeline: the entries a provider hands the host, and when to ask again.
//
// Providers build a typed `Timeline<Entry>`; the host keeps it as an `AnyTimeline`,
// which orders the entries by date and answers what to show when:
//
//   widgetkit::Timeline<ClockEntry> timeline{{first, second}, widgetkit::TimelineReloadPolicy::atEnd()};
//   widgetkit::AnyTimeline any{timeline};
//   any.entry(now);            // the entry to show at `now`
//   any.nextEntryDate(now);    // when the picture changes next
//   any.reloadDate();          // when to ask the provider again
#pragma once

#include <optional>
#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/widgetkit/reload_policy.hpp"
#include "platform/widgetkit/timeline_entry.hpp"

namespace widgetkit {

template <TimelineEntry Entry>
struct Timeline {
  std::vector<Entry> entries;
  TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();
};

class AnyTimeline {
 public:
  /// Entries are kept in date order; entries of the same date keep the provider's order.
  AnyTimeline(std::vector<AnyTimelineEntry> entries, TimelineReloadPolicy policy);

  template <TimelineEntry Entry>
  explicit AnyTimeline(const Timeline<Entry>& timeline)
      : AnyTimeline(erase(timeline.entries), timeline.policy) {}

  const std::vector<AnyTimelineEntry>& entries() const { return entries_; }
  const TimelineReloadPolicy& policy() const { return policy_; }

  /// The entry to show at `now`: the last one dated at or before it (of several with that
  /// date the last the provider gave), or the first when all lie ahead. Null when empty.
  const AnyTimelineEntry* entry(foundation::Date now) const;
  /// The first entry date after `now`, when the shown entry changes.
  std::optional<foundation::Date> nextEntryDate(foundation::Date now) const;
  /// When to ask the provider for a new timeline (see `TimelineReloadPolicy::reloadDate`).
  std::optional<foundation::Date> reloadDate() const;

 private:
  template <class Entry>
  static std::vector<AnyTimelineEntry> erase(const std::vector<Entry>& entries) {
    std::vector<AnyTimelineEntry> erased;
    erased.reserve(entries.size());
    for (const auto& e : entries) erased.emplace_back(e);
    return erased;
  }

  std::vector<AnyTimelineEntry> entries_;
  TimelineReloadPolicy policy_;
};

}  // namespace widgetkit
