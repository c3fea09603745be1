// One moment of the Calendar widget: every occurrence of the snapshot after the
// configuration's filters, and the day views of them (one day's list, the agenda).
// The entry's today is the calendar day of its `date`; on that day, timed items that are
// over by `date` drop out of the lists.
//
//   const CalendarEntry entry = CalendarEntry::make(data, CalendarConfigIntent(), now);
//   for (const AgendaDay& day : entry.agenda(2, 14)) …
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/widget_data.hpp"
#include "intents/calendar_config_intent.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "widgets/calendar/occurrence.hpp"
#include "widgets/calendar/occurrence_list.hpp"

namespace velloquin {
struct Palette;
}  // namespace velloquin

namespace velloquin::calendar {

/// One occurrence listed under one day; an item listed under two days has two identities.
struct AgendaItem {
  foundation::Date day;
  Occurrence occ;

  /// occ.id + "|" + the listed day as "YYYY-MM-DD".
  std::string id() const;
};

/// One day of the agenda: its start and what is listed under it, in display order.
struct AgendaDay {
  foundation::Date day;
  std::vector<Occurrence> items;

  foundation::Date id() const { return day; }
};

struct CalendarEntry {
  foundation::Date date;
  /// In snapshot order, not sorted; shared by the entries of one timeline.
  OccurrenceList occurrences;
  bool connected = false;
  /// Without a snapshot: why, in German.
  std::string diagnosis = {};

  /// What `agenda` worked out, kept for the layouts of this entry and its copies.
  struct Agendas;
  std::shared_ptr<Agendas> agendas = freshAgendas();
  static std::shared_ptr<Agendas> freshAgendas();

  static CalendarEntry make(const WidgetData& data, const CalendarConfigIntent& config,
                            foundation::Date now);

  /// The occurrences touching `day`'s calendar day: all-day first, then by start, ties in
  /// snapshot order. On the entry's own day, timed ones already over are left out.
  std::vector<Occurrence> on(foundation::Date day) const;

  /// The coming days with occurrences, from the entry's day over `days` days, holding at
  /// most `limit` occurrences in all. A multi-day all-day item is listed once, under the
  /// first listed day; a timed item spanning days under each of them. Worked out once
  /// per entry (and its copies) for each length asked for.
  std::vector<AgendaDay> agenda(int limit, int days) const;

  /// The dots of `day`: one colour for each of its first three occurrences in
  /// display order; a task's is faint, any other its own colour (the accent when it has
  /// none), or the platform's primary colour when the host tints the widget.
  std::vector<ui::Color> colors(foundation::Date day, const Palette& palette) const;
  /// `colors` of each of `days` (in ascending order), from one pass over the occurrences
  /// rather than one per day: what a grid of many days asks.
  std::vector<std::vector<ui::Color>> colorsOfDays(const std::vector<foundation::Date>& days,
                                                   const Palette& palette) const;
};

}  // namespace velloquin::calendar
