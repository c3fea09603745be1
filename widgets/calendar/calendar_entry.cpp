#include "widgets/calendar/calendar_entry.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

#include "data/date_kit.hpp"
#include "design/hex_color.hpp"
#include "design/palette.hpp"
#include "widgets/calendar/event_tint.hpp"

namespace velloquin::calendar {

CalendarEntry CalendarEntry::make(const WidgetData& data, const CalendarConfigIntent& config,
                                  foundation::Date now) {
  std::vector<Occurrence> occurrences;
  if (data.snapshot && data.snapshot->events) {
    for (const EventItem& event : *data.snapshot->events) {
      if (auto occ = Occurrence::from(event)) occurrences.push_back(std::move(*occ));
    }
  }
  if (!config.showTodos.value()) {
    std::erase_if(occurrences, [](const Occurrence& occ) { return occ.kind == "task"; });
  }

  // Read through the overlay, so a task ticked in any widget leaves the calendar at once.
  constexpr std::string_view kTaskPrefix = "task@";
  std::erase_if(occurrences, [&](const Occurrence& occ) {
    const std::string_view id = occ.id;
    return id.starts_with(kTaskPrefix) && data.isDone(id.substr(kTaskPrefix.size()));
  });

  return CalendarEntry{now, std::move(occurrences), data.snapshot.has_value(), data.diagnosis};
}

std::string AgendaItem::id() const { return occ.id + "|" + DateKit::ymd(day); }

namespace {

/// One calendar day as the lists take it: its span, and whether it is the entry's own day.
struct ListedDay {
  foundation::Date start;
  foundation::Date end;
  bool isToday = false;
};

ListedDay listedDay(const foundation::Calendar& calendar, foundation::Date day, foundation::Date entryDate) {
  const foundation::Date start = calendar.startOfDay(day);
  return ListedDay{start, calendar.adding(foundation::CalendarUnit::day, 1, start).value_or(start),
                   calendar.isDateInSameDay(day, entryDate)};
}

/// Positions of the occurrences listed under `day` for which `keep` holds, the first `limit`
/// of them in display order: all-day first, then by start, ties in snapshot order. Only
/// those first ones are ordered, and nothing is copied.
template <class Keep>
std::vector<std::size_t> listed(const OccurrenceList& occurrences, const ListedDay& day, foundation::Date now,
                                std::size_t limit, Keep keep) {
  std::vector<std::size_t> kept;
  for (const std::size_t i : occurrences.touching(day.start, day.end)) {
    const Occurrence& occ = occurrences[i];
    if (day.isToday && !occ.allDay && !(occ.end > now)) continue;
    if (keep(occ)) kept.push_back(i);
  }
  const auto before = [&](std::size_t a, std::size_t b) {
    const Occurrence& x = occurrences[a];
    const Occurrence& y = occurrences[b];
    if (x.allDay != y.allDay) return x.allDay;
    if (x.start != y.start) return x.start < y.start;
    return a < b;
  };
  const auto middle = kept.begin() + static_cast<std::ptrdiff_t>(std::min(limit, kept.size()));
  std::partial_sort(kept.begin(), middle, kept.end(), before);
  kept.erase(middle, kept.end());
  return kept;
}

std::vector<Occurrence> copied(const OccurrenceList& occurrences, const std::vector<std::size_t>& positions) {
  std::vector<Occurrence> items;
  items.reserve(positions.size());
  for (const std::size_t i : positions) items.push_back(occurrences[i]);
  return items;
}

}  // namespace

std::vector<Occurrence> CalendarEntry::on(foundation::Date day) const {
  const ListedDay listedOn = listedDay(DateKit::calendar(), day, date);
  return copied(occurrences, listed(occurrences, listedOn, date, occurrences.size(), [](const Occurrence&) { return true; }));
}

/// The agendas worked out for one entry: its date and list, with the lengths asked for.
struct CalendarEntry::Agendas {
  struct Made {
    foundation::Date date;
    OccurrenceList occurrences;
    int limit = 0;
    int days = 0;
    std::vector<AgendaDay> agenda;
  };
  std::mutex mutex;
  std::vector<Made> made;
};

std::shared_ptr<CalendarEntry::Agendas> CalendarEntry::freshAgendas() { return std::make_shared<Agendas>(); }

std::vector<AgendaDay> CalendarEntry::agenda(int limit, int days) const {
  // Copies of an entry share what it worked out; a copy given another date or list
  // finds nothing of it to reuse.
  const auto reused = [&](const Agendas::Made& made) {
    return made.date == date && made.occurrences.sameList(occurrences) && made.limit == limit && made.days == days;
  };
  if (agendas) {
    std::lock_guard lock(agendas->mutex);
    const auto found = std::find_if(agendas->made.begin(), agendas->made.end(), reused);
    if (found != agendas->made.end()) return found->agenda;
  }

  const foundation::Calendar calendar = DateKit::calendar();
  const foundation::Date base = calendar.startOfDay(date);
  std::vector<AgendaDay> result;
  int listedCount = 0;
  for (int i = 0; i < days && listedCount < limit; ++i) {
    const foundation::Date day =
        calendar.adding(foundation::CalendarUnit::day, i, base).value_or(base);
    const auto room = static_cast<std::size_t>(limit - listedCount);
    // An all-day item that began earlier was already listed under its first day.
    const std::vector<std::size_t> items =
        listed(occurrences, listedDay(calendar, day, date), date, room,
               [&](const Occurrence& occ) { return i == 0 || !(occ.allDay && occ.start < day); });
    if (items.empty()) continue;
    listedCount += static_cast<int>(items.size());
    result.push_back(AgendaDay{day, copied(occurrences, items)});
  }

  if (agendas) {
    std::lock_guard lock(agendas->mutex);
    if (std::none_of(agendas->made.begin(), agendas->made.end(), reused)) {
      if (agendas->made.size() >= 4) agendas->made.erase(agendas->made.begin());
      agendas->made.push_back(Agendas::Made{date, occurrences, limit, days, result});
    }
  }
  return result;
}

namespace {

constexpr std::size_t kDots = 3;

/// The first `kDots` occurrences of one day in display order (as `on` sorts them).
struct FirstOfDay {
  std::array<const Occurrence*, kDots> items{};
  std::size_t count = 0;

  /// Occurrences come in snapshot order, so one that ties with a kept one goes after it.
  void offer(const Occurrence& occ) {
    const auto before = [&](const Occurrence* kept) {
      if (occ.allDay != kept->allDay) return occ.allDay;
      return occ.start < kept->start;
    };
    std::size_t at = 0;
    while (at < count && !before(items[at])) ++at;
    if (at == kDots) return;
    for (std::size_t i = std::min(count, kDots - 1); i > at; --i) items[i] = items[i - 1];
    items[at] = &occ;
    count = std::min(count + 1, kDots);
  }
};

}  // namespace

std::vector<ui::Color> CalendarEntry::colors(foundation::Date day, const Palette& palette) const {
  return colorsOfDays({day}, palette).front();
}

std::vector<std::vector<ui::Color>> CalendarEntry::colorsOfDays(const std::vector<foundation::Date>& days,
                                                                 const Palette& palette) const {
  if (days.empty()) return {};
  const foundation::Calendar calendar = DateKit::calendar();
  // Each day's span and whether it is the entry's own day, as `on` takes them.
  std::vector<foundation::Date> starts, ends;
  std::vector<bool> isToday;
  for (const foundation::Date day : days) {
    const foundation::Date start = calendar.startOfDay(day);
    starts.push_back(start);
    ends.push_back(calendar.adding(foundation::CalendarUnit::day, 1, start).value_or(start));
    isToday.push_back(calendar.isDateInSameDay(day, date));
  }
  std::vector<FirstOfDay> first(days.size());
  for (const std::size_t i : occurrences.touching(starts.front(), ends.back())) {
    const Occurrence& occ = occurrences[i];
    // The first day ending after the start, then on while days begin before the end.
    auto d = static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), occ.start) - ends.begin());
    for (; d < days.size() && starts[d] < occ.end; ++d) {
      if (!(ends[d] > occ.start)) continue;  // touches the day as `touching` has it
      if (isToday[d] && !occ.allDay && !(occ.end > date)) continue;
      first[d].offer(occ);
    }
  }
  std::vector<std::vector<ui::Color>> colors(days.size());
  for (std::size_t d = 0; d < days.size(); ++d) {
    for (std::size_t k = 0; k < first[d].count; ++k) {
      const Occurrence& occ = *first[d].items[k];
      // Unlike its event line, a deadline's dot keeps its own colour.
      colors[d].push_back(occ.kind == "task" ? palette.faint : ownColor(occ, palette));
    }
  }
  return colors;
}

}  // namespace velloquin::calendar
