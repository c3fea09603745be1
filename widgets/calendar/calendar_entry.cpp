#include "widgets/calendar/calendar_entry.hpp"

#include <algorithm>
#include <array>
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

  return CalendarEntry{now, std::move(occurrences), data.snapshot.has_value()};
}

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
    if (isToday && !occ.allDay && !(occ.end > date)) continue;
    kept.push_back(occ);
  }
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
    const auto room = static_cast<std::size_t>(limit - listed);
    if (items.size() > room) items.resize(room);
    listed += static_cast<int>(items.size());
    result.push_back(AgendaDay{day, std::move(items)});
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
