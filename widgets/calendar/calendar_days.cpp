/*
 * Lists one day's occurrences and the agenda of the coming days built from them. on keeps what
 * touches the day, drops timed items already over on the entry's own day, and sorts all-day first,
 * then by start. agenda calls on for each day from the entry's midnight, drops all-day items begun
 * on an earlier day except on the first day, and trims each day to the remaining limit.
 */
#include <algorithm>

#include "data/date_kit.hpp"
#include "widgets/calendar/calendar_entry.hpp"

namespace velloquin::calendar {

std::string AgendaItem::id() const { return occ.id + "|" + DateKit::ymd(day); }

std::vector<Occurrence> CalendarEntry::on(foundation::Date day) const {
  const foundation::Calendar calendar = DateKit::calendar();
  const bool isToday = calendar.isDateInSameDay(day, date);
  const foundation::Date dayStart = calendar.startOfDay(day);
  const foundation::Date dayEnd =
      calendar.adding(foundation::CalendarUnit::day, 1, dayStart).value_or(dayStart);

  std::vector<Occurrence> kept;
  for (const std::size_t i : occurrences.touching(dayStart, dayEnd)) {
    const Occurrence& occ = occurrences[i];
    // Only on the entry's own day: a timed item whose end is not after date is over.
    if (isToday && !occ.allDay && !(occ.end > date)) continue;
    kept.push_back(occ);
  }
  // stable_sort keeps snapshot order among items tied on all-day and start.
  std::stable_sort(kept.begin(), kept.end(), [](const Occurrence& a, const Occurrence& b) {
    if (a.allDay != b.allDay) return a.allDay;
    return a.start < b.start;
  });
  return kept;
}

std::vector<AgendaDay> CalendarEntry::agenda(int limit, int days) const {
  const foundation::Calendar calendar = DateKit::calendar();
  const foundation::Date base = calendar.startOfDay(date);
  std::vector<AgendaDay> result;
  int listed = 0;
  for (int i = 0; i < days && listed < limit; ++i) {
    const foundation::Date day =
        calendar.adding(foundation::CalendarUnit::day, i, base).value_or(base);
    std::vector<Occurrence> items = on(day);
    if (i > 0) {
      // An all-day item that began earlier was already listed under its first day.
      std::erase_if(items, [&](const Occurrence& occ) { return occ.allDay && occ.start < day; });
    }
    if (items.empty()) continue;
    // room is at least 1 here, since the loop requires listed < limit; e.g. limit 2 with 1 listed
    // keeps only the first of a day's items.
    const auto room = static_cast<std::size_t>(limit - listed);
    if (items.size() > room) items.resize(room);
    listed += static_cast<int>(items.size());
    result.push_back(AgendaDay{day, std::move(items)});
  }
  return result;
}

}  // namespace velloquin::calendar
