#include "widgets/today/today_entry.hpp"

#include "data/date_kit.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"

namespace velloquin::today {
namespace {

// Due items ticked off in a widget disappear before the app has caught up; unticked
// ones stay.
std::optional<std::vector<DueBrief>> openDueItems(const std::optional<std::vector<DueBrief>>& due,
                                                  const LocalState& state) {
  if (!due) return std::nullopt;
  std::vector<DueBrief> kept;
  for (const DueBrief& item : *due) {
    const auto toggle = state.tasks.find(item.id);
    if (toggle == state.tasks.end() || !toggle->second.value) kept.push_back(item);
  }
  return kept;
}

DayPlan promoted(const DayBrief& tomorrow, std::vector<PlanSlot> stillRunning,
                 std::optional<std::vector<DueBrief>> due) {
  DayPlan plan;
  plan.date = tomorrow.date;
  plan.free = tomorrow.free;
  plan.total = tomorrow.total;
  plan.off = tomorrow.off;
  plan.from = tomorrow.from;
  plan.to = tomorrow.to;
  plan.items = tomorrow.items;
  // Yesterday's night shift is not over at midnight: it runs on, first in the plan.
  if (!stillRunning.empty()) {
    for (PlanSlot& slot : tomorrow.items.value_or(std::vector<PlanSlot>{})) stillRunning.push_back(std::move(slot));
    plan.items = std::move(stillRunning);
  }
  plan.due = std::move(due);
  return plan;
}

}  // namespace

TodayEntry TodayEntry::make(const WidgetData& data, foundation::Date now) {
  const std::string today = DateKit::ymd(now);
  if (!data.snapshot) return TodayEntry{now, std::nullopt, false, false, data.diagnosis};
  if (!data.snapshot->today) return TodayEntry{now, std::nullopt, true, false};

  DayPlan plan = *data.snapshot->today;
  plan.due = openDueItems(plan.due, data.state);

  if (plan.date == today) return TodayEntry{now, std::move(plan), true, false};
  // The app wrote the plan yesterday and the day has turned: its tomorrow is today.
  if (plan.tomorrow && plan.tomorrow->date == today) {
    return TodayEntry{now, promoted(*plan.tomorrow, stillRunningFromDayBefore(plan, now), std::move(plan.due)), true,
                      false};
  }
  return TodayEntry{now, std::move(plan), true, true};
}

}  // namespace velloquin::today
