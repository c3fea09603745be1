/*
 * Turns a snapshot EventItem into an Occurrence with fixed start and end moments, and hashes an
 * Occurrence over all eight fields that its defaulted == compares. `from` reads the start through
 * DateKit::when. It takes all-day from the event's flag or, failing that, from whether the start
 * text carried a time. It keeps the given end only when it is readable and after the start;
 * otherwise defaultEnd supplies one.
 */
#include "widgets/calendar/occurrence.hpp"

#include <functional>

#include "data/date_kit.hpp"

namespace velloquin::calendar {
namespace {

foundation::Date defaultEnd(foundation::Date start, bool allDay) {
  // Timed items get exactly 3600 seconds, so across a clock change the wall-clock end shifts:
  // 01:30 on the spring-forward day ends at 03:30.
  if (!allDay) return start.addingSeconds(3600);
  // A calendar day, so an all-day item over a clock change still ends at midnight.
  return DateKit::calendar().adding(foundation::CalendarUnit::day, 1, start).value_or(start);
}

}  // namespace

std::optional<Occurrence> Occurrence::from(const EventItem& item) {
  const auto start = DateKit::when(item.start);
  // No readable start means no occurrence; the caller skips the event.
  if (!start) return std::nullopt;

  Occurrence occ;
  occ.id = item.id;
  occ.start = start->date;
  // An explicit flag wins, even over a start with a time; only without it does a bare day text
  // make the item all-day.
  occ.allDay = item.allDay.value_or(!start->hasTime);
  const auto end = DateKit::when(item.end);
  occ.end = end ? end->date : defaultEnd(occ.start, occ.allDay);
  // An end at or before the start is replaced as if absent: 09:30 to 08:00 becomes 09:30 to 10:30.
  if (occ.end <= occ.start) occ.end = defaultEnd(occ.start, occ.allDay);
  occ.title = item.title && !item.title->empty() ? *item.title : "(ohne Titel)";
  occ.kind = item.kind.value_or("event");
  occ.color = item.color;
  occ.location = item.location;
  return occ;
}

}  // namespace velloquin::calendar

std::size_t std::hash<velloquin::calendar::Occurrence>::operator()(
    const velloquin::calendar::Occurrence& occ) const noexcept {
  std::size_t seed = 0;
  const auto mix = [&seed](std::size_t value) {
    // Folds each field's hash into seed; the result depends on the order of the calls below.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  };
  const std::hash<std::string> text;
  const std::hash<double> number;
  mix(text(occ.id));
  mix(text(occ.title));
  mix(number(occ.start.secondsSince1970));
  mix(number(occ.end.secondsSince1970));
  mix(std::hash<bool>{}(occ.allDay));
  mix(text(occ.kind));
  // An absent colour or location mixes in 0.
  mix(occ.color ? text(*occ.color) : 0);
  mix(occ.location ? text(*occ.location) : 0);
  return seed;
}
