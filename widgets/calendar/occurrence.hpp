// One calendar item with fixed start and end moments, resolved from a snapshot event:
// a day text without time is an all-day item, a missing or broken end gets the default
// length (a day, or an hour for timed items).
//
//   if (auto occ = Occurrence::from(event)) agenda.push_back(*occ);
#pragma once

#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::calendar {

struct Occurrence {
  std::string id;
  /// Never empty: a missing or empty title reads "(ohne Titel)".
  std::string title;
  foundation::Date start;
  /// Exclusive; always after `start`.
  foundation::Date end;
  bool allDay = false;
  /// "event" unless the event names another; the views know event, session, deadline, task.
  std::string kind;
  /// Six hexadecimal digits, optionally after "#".
  std::optional<std::string> color;
  std::optional<std::string> location;

  /// Absent when the event's start is not a readable day.
  static std::optional<Occurrence> from(const EventItem& item);

  friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

}  // namespace velloquin::calendar

template <>
struct std::hash<velloquin::calendar::Occurrence> {
  std::size_t operator()(const velloquin::calendar::Occurrence& occ) const noexcept;
};
