/*
 * Draws the seven days, Monday to Sunday, of the week holding the entry's date as equal-width
 * columns: a narrow weekday letter, the day number and up to two dots. Inside WithPalette the body
 * finds the week in DateKit's calendar and asks the entry once for the colours of all seven days.
 * Today's number sits on a filled accent circle, and earlier days are drawn faint.
 */
#include "widgets/calendar/week_strip.hpp"

#include <vector>

#include "data/date_kit.hpp"
#include "design/components/dot.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin::calendar {

using foundation::CalendarUnit;
using ui::Font;

ui::View WeekStrip::body() const {
  return WithPalette([entry = entry](const Palette& p) {
    const foundation::Calendar calendar = DateKit::calendar();
    const foundation::Date today = calendar.startOfDay(entry.date);
    // Weeks start on Monday: step back from today to its week's Monday.
    const int weekday = calendar.components(today).weekday.value_or(2);
    const foundation::Date weekStart =
        calendar.adding(CalendarUnit::day, -((weekday + 5) % 7), today).value_or(today);

    std::vector<foundation::Date> days;
    // A failed addition falls back to the Monday itself.
    for (int i = 0; i < 7; ++i) days.push_back(calendar.adding(CalendarUnit::day, i, weekStart).value_or(weekStart));
    // Indexed in parallel with days below, so colorsOfDays must return one list per day.
    const std::vector<std::vector<ui::Color>> colors = entry.colorsOfDays(days, p);
    std::vector<ui::View> columns;
    for (std::size_t i = 0; i < days.size(); ++i) {
      const foundation::Date d = days[i];
      const bool isToday = calendar.isDateInSameDay(d, today);
      // onFill is the colour drawn on the accent circle; days before today are faint.
      const ui::Color number = isToday     ? p.onFill
                               : d < today ? p.faint
                                           : p.text;
      std::vector<ui::View> dots;
      for (const ui::Color& c : colors[i]) {
        // Only the first two colours become dots; any more are dropped.
        if (dots.size() == 2) break;
        dots.push_back(Dot{.color = c, .size = 3.5});
      }
      columns.push_back(
          ui::VStack(
              {.alignment = ui::HorizontalAlignment::center, .spacing = 3},
              {
                  ui::Text(DateKit::format(d, "EEEEE"))
                      .font(Font::system(8.5, Font::Weight::semibold))
                      .foregroundStyle(p.faint),
                  ui::Text(DateKit::format(d, "d"))
                      .font(Font::system(10.5, isToday ? Font::Weight::bold : Font::Weight::medium,
                                         Font::Design::rounded)
                                .monospacedDigit())
                      .foregroundStyle(number)
                      .frame(17, 17)
                      .background(ui::Circle().fill(isToday ? p.solidFill(p.accent) : ui::Color::clear())),
                  ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 1.5}, dots)
                      .frame({.height = 4}),
              })
              .frame({.maxWidth = ui::infinity}));
    }
    // No spacing between columns; each column stretches to any width, so the columns share the
    // strip's width.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 0}, columns);
  });
}

}  // namespace velloquin::calendar
