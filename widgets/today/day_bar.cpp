/*
 * Draws a day plan as a horizontal bar. Minutes from the plan's start to its end map linearly onto
 * the available width. Layers are stacked from the left edge: a tinted capsule background, one
 * rectangle per slot overlapping the span, and a thin marker at the current minute when the plan
 * is for today. The stack is clipped to the capsule shape.
 */
#include "widgets/today/day_bar.hpp"

#include <algorithm>
#include <vector>

#include "data/date_kit.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"
#include "widgets/today/slot_style.hpp"

namespace velloquin::today {

ui::View DayBar::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const DayPlan& dayPlan = self.plan;
    // Without a readable start the span begins at 480 (8:00). Without a readable end it stops at
    // 1200 (20:00).
    const std::int64_t a = minutes(dayPlan.from).value_or(480);
    // Never shorter than an hour, so odd working hours still draw a usable bar.
    const std::int64_t b = std::max(minutes(dayPlan.to).value_or(1200), a + 60);
    const double span = static_cast<double>(b - a);
    const bool isToday = dayPlan.date && *dayPlan.date == DateKit::ymd(self.now);
    const std::int64_t n = nowMinutes(self.now);
    const double barHeight = self.height;

    return ui::GeometryReader([=](const ui::GeometryProxy& g) {
             const double W = g.size.width;
             std::vector<ui::View> layers;
             layers.push_back(
                 ui::Capsule(ui::CornerStyle::continuous).fill(p.ok.opacity(p.fullColor ? 0.18 : 0.12)));
             for (const PlanSlot& each : dayPlan.items.value_or(std::vector<PlanSlot>{})) {
               // A night slot draws up to the end of the span; its morning is tomorrow's,
               // where the carried-over slot draws it.
               const auto s = slotStart(each);
               const auto e = slotEnd(each);
               // Slots whose times cannot be read, or which do not overlap the span, draw nothing.
               // Overlapping slots are clamped to the span.
               if (!s || !e || !(a < *e && *s < b)) continue;
               const double from = static_cast<double>(std::max(*s, a));
               const double to = static_cast<double>(std::min(*e, b));
               layers.push_back(ui::Rectangle()
                                    .fill(SlotStyle::color(each.kind, p).opacity(0.85))
                                    .frame(std::max(W * (to - from) / span, 2.0), barHeight)
                                    .offset(W * (from - static_cast<double>(a)) / span));
             }
             // The marker appears only strictly inside the span, so it is hidden at either end.
             if (isToday && a < n && n < b) {
               layers.push_back(ui::Rectangle()
                                    .fill(p.danger)
                                    .frame(1.5, barHeight + 6)
                                    .offset(W * static_cast<double>(n - a) / span - 0.75));
             }
             // Leading alignment makes every offset measure from the bar's left edge.
             return ui::ZStack({.alignment = ui::Alignment::leading}, std::move(layers))
                 .clipShape(ui::Capsule(ui::CornerStyle::continuous).geometry());
           })
        .frame({.height = barHeight});
  });
}

}  // namespace velloquin::today
