// When the host asks a widget's provider for its next timeline.
//
//   auto policy = widgetkit::TimelineReloadPolicy::after(now.addingSeconds(3600));
//   policy.reloadDate(entryDates);   // now + 1 h, whatever the entries
//   widgetkit::TimelineReloadPolicy::atEnd().reloadDate(entryDates);  // the latest entry date
#pragma once

#include <optional>
#include <span>

#include "platform/foundation/date.hpp"

namespace widgetkit {

class TimelineReloadPolicy {
 public:
  enum class Kind {
    /// Ask again once the last entry's date has come.
    atEnd,
    /// Ask again at a given date.
    after,
    /// Never ask on its own; only a widget-centre request brings a new timeline.
    never,
  };

  static TimelineReloadPolicy atEnd() { return TimelineReloadPolicy(Kind::atEnd, std::nullopt); }
  static TimelineReloadPolicy after(foundation::Date date) { return TimelineReloadPolicy(Kind::after, date); }
  static TimelineReloadPolicy never() { return TimelineReloadPolicy(Kind::never, std::nullopt); }

  Kind kind() const { return kind_; }
  /// The date of an `after` policy; absent for the others.
  std::optional<foundation::Date> date() const { return date_; }

  /// The moment to ask for a new timeline, given the timeline's entry dates (any order).
  /// Absent for `never`, and for `atEnd` without entries: then nothing marks an end and
  /// only a reload request (or the host's own retry) brings a new timeline.
  std::optional<foundation::Date> reloadDate(std::span<const foundation::Date> entryDates) const;

  friend bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;

 private:
  TimelineReloadPolicy(Kind kind, std::optional<foundation::Date> date) : kind_(kind), date_(date) {}

  Kind kind_;
  std::optional<foundation::Date> date_;
};

}  // namespace widgetkit
