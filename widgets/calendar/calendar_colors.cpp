#include "design/hex_color.hpp"
#include "design/palette.hpp"
#include "widgets/calendar/calendar_entry.hpp"
#include "widgets/calendar/event_tint.hpp"

namespace velloquin::calendar {

std::vector<ui::Color> CalendarEntry::colors(foundation::Date day, const Palette& palette) const {
  std::vector<ui::Color> dots;
  for (const Occurrence& occ : on(day)) {
    if (dots.size() == 3) break;
    // Unlike its event line, a deadline's dot keeps its own colour.
    dots.push_back(occ.kind == "task" ? palette.faint : ownColor(occ, palette));
  }
  return dots;
}

}  // namespace velloquin::calendar
