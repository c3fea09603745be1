// One occurrence as a line: a coloured bar, the kind's symbol and the title, and under
// it the day label, the time (or how long it still runs) and, outside compact lines,
// the location.
//
//   EventLine{.occ = occ, .now = entry.date, .dayLabel = "Morgen", .compact = true};
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"
#include "widgets/calendar/occurrence.hpp"

namespace velloquin::calendar {

struct EventLine {
  Occurrence occ;
  /// The entry's date: what counts as running.
  foundation::Date now;
  std::optional<std::string> dayLabel;
  bool compact = false;
  /// The day the line is listed under, when it is one of a list of days: a timed item
  /// that began on an earlier day reads as going on ("bis 02:30"), not as a new start.
  std::optional<foundation::Date> listedDay = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }

 private:
  std::optional<std::string> symbol() const;
  std::string timeText() const;
  bool running() const;
};

}  // namespace velloquin::calendar
