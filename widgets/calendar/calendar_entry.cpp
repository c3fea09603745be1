#include "widgets/calendar/calendar_entry.hpp"

#include <algorithm>
#include <string_view>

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

}  // namespace velloquin::calendar
