/*
 * Draws a month calendar. MonthGrid covers the entry's month in whole weeks, starting lead days
 * before the first (Monday is 0 in the code's own comment), and wraps one DayCell per date in a
 * link to that day. The dot colours for all cells come from one colorsOfDays call over the whole
 * date list, indexed in step with the cells. DayCell reads the palette and rendering mode from the
 * environment and picks the number colour from today, month, past and weekend. An optional title
 * row shows month, year and calendar week.
 */
#include "widgets/calendar/month_grid.hpp"

#include <cmath>
#include <vector>

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components/dot.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/calendar/calendar_weeks.hpp"

namespace velloquin::calendar {

using foundation::CalendarUnit;
using ui::Font;

namespace {

/// Today's circle takes the host's accent in the accented mode, with the number in white
/// on it. Vibrant draws everything white by lightness, which would leave a white number
/// on a white disc: there it stays a light wash.
ui::View todayCircle(bool isToday, const Palette& p, ui::WidgetRenderingMode mode) {
  // Days other than today still get a circle, filled clear.
  if (!isToday) return ui::Circle().fill(ui::Color::clear());
  const bool wash = mode == ui::WidgetRenderingMode::vibrant;
  // In vibrant mode the accent turns into a solid fill wash; otherwise the accent itself is used,
  // marked accentable.
  return ui::Circle().fill(wash ? p.solidFill(p.accent) : p.accent).widgetAccentable();
}

}  // namespace

ui::View DayCell::body() const {
  return ui::WithEnvironment([self = *this](const ui::EnvironmentValues& env) {
    const Palette p = palette(env);
    // Days of the neighbouring months are faint like days gone by; any lighter and they
    // would no longer read.
    ui::Color number = p.faint;
    // Today overrides everything; days outside the month stay faint; within the month, past wins
    // over weekend.
    if (self.isToday) {
      number = p.onFill;
    } else if (self.inMonth) {
      // Past before weekend: a Sunday gone by is faint like every other past day.
      number = self.isPast ? p.faint : self.weekend ? p.muted : p.text;
    }
    std::vector<ui::View> dots;
    for (const ui::Color& c : self.colors) {
      // Dots on days outside the month are drawn at 40% opacity.
      dots.push_back(Dot{.color = self.inMonth ? c : c.opacity(0.4), .size = 3.5});
    }
    // The number sits in a circle of 82% of the cell, with a font of 44%; with cell 23 that is
    // 18.86 and 10.12 points.
    const double circle = self.size * 0.82;
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 1.5},
                      {
                          ui::Text(DateKit::format(self.day, "d"))
                              .font(Font::system(self.size * 0.44,
                                                 self.isToday ? Font::Weight::bold : Font::Weight::medium,
                                                 Font::Design::rounded)
                                        .monospacedDigit())
                              .foregroundStyle(number)
                              .frame(circle, circle)
                              .background(todayCircle(self.isToday, p, env.widgetRenderingMode)),
                          ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 1.5}, dots)
                              .frame({.height = 3.5}),
                      })
        .frame({.height = self.size + 2});
  });
}

ui::View MonthGrid::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const foundation::Calendar calendar = DateKit::calendar();
    // All comparisons use the start of the entry's day, so isPast marks only earlier days and
    // never today.
    const foundation::Date today = calendar.startOfDay(self.entry.date);
    const foundation::DateComponents now = calendar.components(today);
    foundation::DateComponents firstFields;
    firstFields.year = now.year;
    firstFields.month = now.month;
    firstFields.day = 1;
    // Builds day 1 of the entry's month, and falls back to today if that date cannot be made.
    const foundation::Date first = calendar.date(firstFields).value_or(today);
    // A missing weekday falls back to 2, which the lead formula below turns into 0.
    const int weekday = calendar.components(first).weekday.value_or(2);
    // Days of the previous month before the first: Monday 0 … Sunday 6.
    const int lead = (weekday + 5) % 7;
    const foundation::Date gridStart = calendar.adding(CalendarUnit::day, -lead, first).value_or(first);
    const std::optional<foundation::Date> nextFirst = calendar.adding(CalendarUnit::month, 1, first);
    const std::optional<int> monthLength =
        nextFirst ? calendar.difference(CalendarUnit::day, first, *nextFirst) : std::nullopt;
    // A month length that cannot be computed falls back to 30 days.
    const int length = monthLength.value_or(30);
    // Ceiling division to whole weeks: lead 5 with 31 days gives (31+5+6)/7 = 6 rows, and lead 0
    // with 28 days gives 34/7 = 4.
    const int rows = (length + lead + 6) / 7;
    const foundation::DateComponents month = calendar.components(first);

    std::vector<ui::View> parts;
    // Only the large layout asks for the title; extra large shows its own date block above the
    // grid.
    if (self.showTitle) {
      parts.push_back(ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline},
                                 {
                                     ui::Text(DateKit::format(today, "MMMM"))
                                         .font(Font::system(14, Font::Weight::semibold, Font::Design::serif)),
                                     ui::Text(DateKit::format(today, "y"))
                                         .font(Font::system(14, Font::Weight::regular, Font::Design::serif))
                                         .foregroundStyle(p.muted),
                                     ui::Spacer(),
                                     ui::Text(ui::LocalizedStringKey("KW %lld", {weekOfYear(today)}))
                                         .font(Font::system(10, Font::Weight::medium))
                                         .foregroundStyle(p.faint),
                                 })
                          .padding(ui::Edges::bottom, 2));
    }

    std::vector<ui::View> header;
    // The first five columns are muted and the rest faint, which matches weekend = c >= 5 below.
    const std::vector<std::string> letters = weekdayLettersFromMonday();
    for (std::size_t i = 0; i < letters.size(); ++i) {
      header.push_back(
          ui::Text(letters[i]).foregroundStyle(i < 5 ? p.muted : p.faint).frame({.maxWidth = ui::infinity}));
    }
    parts.push_back(ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 0}, header)
                        .font(Font::system(9, Font::Weight::semibold)));

    std::vector<foundation::Date> days;
    for (int i = 0; i < rows * 7; ++i) {
      // Each date is gridStart plus i days, so days[r*7+c] is the date of the cell at row r,
      // column c.
      days.push_back(calendar.adding(CalendarUnit::day, i, gridStart).value_or(gridStart));
    }
    // One pass over the occurrences for all the cells' dots.
    std::vector<std::vector<ui::Color>> colors = self.entry.colorsOfDays(days, p);
    for (int r = 0; r < rows; ++r) {
      std::vector<ui::View> cells;
      for (int c = 0; c < 7; ++c) {
        const foundation::Date day = days[static_cast<std::size_t>(r * 7 + c)];
        const foundation::DateComponents fields = calendar.components(day);
        // inMonth compares the cell's year and month with those of the first of the month.
        const DayCell dayCell{.day = day,
                              .inMonth = fields.year == month.year && fields.month == month.month,
                              .isToday = calendar.isDateInSameDay(day, today),
                              .isPast = day < today,
                              .weekend = c >= 5,
                              .colors = std::move(colors[static_cast<std::size_t>(r * 7 + c)]),
                              .size = self.cell};
        // The whole column is the link, so a tap beside a small number still finds its day.
        cells.push_back(ui::Link(DeepLink::calendar(day), dayCell.body().frame({.maxWidth = ui::infinity})));
      }
      parts.push_back(ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 0}, cells));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3}, parts);
  });
}

}  // namespace velloquin::calendar
