/*
 * Shows how much of the plan's working day is still free as a large figure over a caption, in one
 * of four states: day off, after hours, free time left, or booked.
 */
#include "widgets/today/free_figure.hpp"

#include "data/date_kit.hpp"
#include "design/components/numeric_transition.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"

namespace velloquin::today {

using ui::Font;

ui::View FreeFigure::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const DayPlan& dayPlan = self.plan;
    // The clock applies only when the plan's date matches the date of `now`; a plan without a date
    // is never today.
    const bool isToday = dayPlan.date && *dayPlan.date == DateKit::ymd(self.now);
    const std::int64_t free = freeFrom(dayPlan, self.now, isToday);
    // An unreadable end gives 0, which keeps the after-hours branch from ever being chosen.
    const std::int64_t end = minutes(dayPlan.to).value_or(0);
    const std::optional<std::string> until = clockText(dayPlan.to);
    const Font figure = Font::system(self.size, Font::Weight::medium, Font::Design::serif);

    ui::View first;
    ui::Text second("");
    if (dayPlan.off == true) {
      first = ui::Text("Frei").font(figure).foregroundStyle(p.ok);
      second = ui::Text("kein Arbeitstag");
    } else if (isToday && end > 0 && nowMinutes(self.now) >= end) {
      // After hours the figure says so, whatever the sweep still counts as free.
      first = ui::Text("Feierabend").font(figure.scaled(0.72)).foregroundStyle(p.ok).minimumScaleFactor(0.7);
      second = ui::Text(ui::LocalizedStringKey("Arbeitszeit bis %@", {until.value_or("")}));
    } else if (free > 14) {
      first = numericTransition(
          ui::Text(durationText(free)).font(figure).foregroundStyle(p.ok).minimumScaleFactor(0.6));
      second = ui::Text(until ? "frei bis " + *until : std::string("frei"));
    } else {
      first =
          ui::Text("Ausgebucht").font(figure.scaled(0.72)).foregroundStyle(p.text).minimumScaleFactor(0.7);
      second = ui::Text(ui::LocalizedStringKey("bis %@", {until.value_or("Feierabend")}));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
                      {first, second.font(Font::system(10, Font::Weight::medium)).foregroundStyle(p.muted)});
  });
}

}  // namespace velloquin::today
