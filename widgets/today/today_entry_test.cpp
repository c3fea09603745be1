/*
 * Checks TodayEntry::make against snapshots built in memory at Berlin moments, including both
 * clock-change days. The tests cover the connection states, the choice between today's plan, a
 * promoted tomorrow and a stale plan, the hiding of due items ticked off in the widget, and a
 * night slot from the day before carried past midnight.
 */
#include "widgets/today/today_entry.hpp"

#include <gtest/gtest.h>

#include "widgets/testing/berlin_clock.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"
#include "widgets/today/today_lines.hpp"

namespace velloquin::today {
namespace {

// An open due item; only its id varies between tests.
DueBrief due(std::string id) { return DueBrief{std::move(id), "Aufgabe", false}; }

// Ids in order; an absent due list yields an empty vector, so only tests that check has_value can
// tell absent from empty.
std::vector<std::string> dueIds(const DayPlan& plan) {
  std::vector<std::string> ids;
  for (const DueBrief& item : plan.due.value_or(std::vector<DueBrief>{})) ids.push_back(item.id);
  return ids;
}

// Its hours, free and total differ from the plans the tests build, so a shown 9:00 or 240 proves
// the promotion happened.
DayBrief tomorrowPlan(std::string date) {
  DayBrief next;
  next.date = std::move(date);
  next.free = 240;
  next.total = 480;
  next.off = false;
  next.from = "9:00";
  next.to = "15:00";
  next.items = std::vector<PlanSlot>{PlanSlot{"10:00", "11:00", "Seminar", "course"}};
  return next;
}

// A snapshot that holds only today's plan, with the given widget state.
WidgetData withPlan(DayPlan plan, LocalState state = {}) {
  Snapshot snapshot;
  snapshot.today = std::move(plan);
  return WidgetData{std::move(snapshot), std::move(state), false};
}

// No snapshot means not connected; a snapshot without today's plan is connected but shows nothing,
// and neither is stale.
TEST(TodayEntry, WithoutSnapshotIsNotConnectedAndWithoutPlanIsEmpty) {
  const auto now = berlin("2025-03-12T10:00");
  const TodayEntry none = TodayEntry::make(WidgetData{std::nullopt, {}, false}, now);
  EXPECT_EQ(none.date, now);
  EXPECT_FALSE(none.plan.has_value());
  EXPECT_FALSE(none.connected);
  EXPECT_FALSE(none.stale);

  const TodayEntry empty = TodayEntry::make(WidgetData{Snapshot{}, {}, false}, now);
  EXPECT_FALSE(empty.plan.has_value());
  EXPECT_TRUE(empty.connected);
  EXPECT_FALSE(empty.stale);
}

// A plan is shown as it is when dated today; otherwise its tomorrow is promoted when that is dated
// today, and anything else is shown as stale.
TEST(TodayEntry, PicksTodaysPlanPromotesTomorrowAfterMidnightAndMarksOldPlansStale) {
  const struct {
    const char* name;
    std::optional<std::string> planDate;
    std::optional<std::string> tomorrowDate;
    const char* now;
    std::optional<std::string> shownDate;
    bool promoted;
    bool stale;
  } cases[] = {
      {"today's plan", "2025-03-12", "2025-03-13", "2025-03-12T10:00", "2025-03-12", false,
       false},
      {"just after midnight the plan's tomorrow is today", "2025-03-12", "2025-03-13",
       "2025-03-13T00:00:01", "2025-03-13", true, false},
      {"plan two days old", "2025-03-10", "2025-03-11", "2025-03-12T10:00", "2025-03-10",
       false, true},
      {"yesterday's plan without tomorrow", "2025-03-11", std::nullopt, "2025-03-12T10:00",
       "2025-03-11", false, true},
      {"undated plan is stale", std::nullopt, std::nullopt, "2025-03-12T10:00", std::nullopt,
       false, true},
      {"undated plan whose tomorrow is today", std::nullopt, "2025-03-12", "2025-03-12T10:00",
       "2025-03-12", true, false},
      {"plan from the future is stale", "2025-03-13", "2025-03-14", "2025-03-12T23:59",
       "2025-03-13", false, true},
      // 30 March 2025 has 23 hours; one second after 23:59:59 is already the 31st.
      {"promotion across the short night", "2025-03-30", "2025-03-31",
       "2025-03-31T00:00:00", "2025-03-31", true, false},
      {"last second of the long day is still that day", "2025-10-26", "2025-10-27",
       "2025-10-26T23:59:59", "2025-10-26", false, false},
  };
  for (const auto& c : cases) {
    DayPlan plan;
    plan.date = c.planDate;
    plan.from = "8:00";
    plan.to = "17:00";
    plan.free = 300;
    plan.due = std::vector<DueBrief>{due("t1")};
    if (c.tomorrowDate) plan.tomorrow = tomorrowPlan(*c.tomorrowDate);

    const TodayEntry entry = TodayEntry::make(withPlan(plan), berlin(c.now));
    ASSERT_TRUE(entry.plan.has_value()) << c.name;
    EXPECT_TRUE(entry.connected) << c.name;
    EXPECT_EQ(entry.stale, c.stale) << c.name;
    EXPECT_EQ(entry.plan->date, c.shownDate) << c.name;
    // The written plan's due list is kept whether or not tomorrow is promoted.
    EXPECT_EQ(dueIds(*entry.plan), std::vector<std::string>{"t1"}) << c.name;
    if (c.promoted) {
      EXPECT_EQ(entry.plan->from, "9:00") << c.name;
      EXPECT_EQ(entry.plan->free, 240) << c.name;
      EXPECT_EQ(entry.plan->total, 480) << c.name;
      // This plan has no items, so nothing runs on from the day before and the promoted items are
      // tomorrow's alone.
      EXPECT_EQ(entry.plan->items, tomorrowPlan("").items) << c.name;
      // Promotion does not carry a tomorrow of its own.
      EXPECT_FALSE(entry.plan->tomorrow.has_value()) << c.name;
    } else {
      EXPECT_EQ(entry.plan->from, "8:00") << c.name;
      EXPECT_EQ(entry.plan->tomorrow.has_value(), c.tomorrowDate.has_value()) << c.name;
    }
  }
}

// A toggle with value true hides its item; a false toggle, or none at all, keeps it, and the
// remaining items keep their order.
TEST(TodayEntry, HidesDueItemsTickedOffInTheWidget) {
  LocalState state;
  state.tasks["done"] = LocalToggle{true, 1.0, "a1"};
  state.tasks["reopened"] = LocalToggle{false, 2.0, "a2"};

  DayPlan plan;
  plan.date = "2025-03-11";
  plan.due = std::vector<DueBrief>{due("open"), due("done"), due("reopened")};
  plan.tomorrow = tomorrowPlan("2025-03-12");

  // Promoted after midnight: tomorrow's record carries yesterday's due list, filtered.
  const TodayEntry promoted = TodayEntry::make(withPlan(plan, state), berlin("2025-03-12T08:00"));
  EXPECT_FALSE(promoted.stale);
  EXPECT_EQ(dueIds(*promoted.plan), (std::vector<std::string>{"open", "reopened"}));

  const TodayEntry current = TodayEntry::make(withPlan(plan, state), berlin("2025-03-11T08:00"));
  EXPECT_EQ(dueIds(*current.plan), (std::vector<std::string>{"open", "reopened"}));

  plan.due = std::nullopt;
  // An absent due list stays absent rather than becoming empty.
  EXPECT_FALSE(TodayEntry::make(withPlan(plan, state), berlin("2025-03-11T08:00"))
                   .plan->due.has_value());
}

// Written on the 12th: a night shift 22:30–02:00, and for the 13th working hours from
// midnight with one seminar. The snapshot stays as it is after midnight.
DayPlan nightBeforeTheThirteenth(PlanSlot night) {
  DayPlan plan;
  plan.date = "2025-03-12";
  plan.from = "8:00";
  plan.to = "17:00";
  plan.items = std::vector<PlanSlot>{PlanSlot{"9:00", "10:00", "Vorlesung", "course"}, std::move(night)};
  DayBrief next = tomorrowPlan("2025-03-13");
  // Working hours from midnight make the free time after midnight depend on how long the night
  // slot still runs.
  next.from = "0:00";
  next.to = "8:00";
  next.items = std::vector<PlanSlot>{PlanSlot{"5:00", "6:00", "Seminar", "course"}};
  plan.tomorrow = std::move(next);
  return plan;
}

// The expected free minutes run to 8:00 from the carried slot's end, or from now when nothing is
// carried, less the 60-minute seminar: an end at 2:00 leaves 360 − 60, an end written as 25:00
// (1:00) leaves 420 − 60, and a slot not carried leaves 450 − 60 from 0:30.
TEST(TodayEntry, ANightSlotOfTheDayBeforeRunsOnAfterMidnightUntilItsEnd) {
  const PlanSlot shift{"22:30", "02:00", "Nachtschicht", "event"};
  const struct {
    const char* name;
    PlanSlot night;
    const char* now;
    std::vector<std::string> titles;  // the promoted plan's slots, in order
    std::optional<std::string> current;
    std::optional<std::string> relative;  // of the current slot
    std::int64_t free;                    // left of the working hours 0:00–8:00
  } cases[] = {
      {"just after midnight", shift, "2025-03-13T00:00:01", {"Nachtschicht", "Seminar"}, "Nachtschicht",
       "noch 2 h", 6 * 60 - 60},
      {"at one", shift, "2025-03-13T01:00", {"Nachtschicht", "Seminar"}, "Nachtschicht", "noch 1 h", 6 * 60 - 60},
      {"its last minute", shift, "2025-03-13T01:59", {"Nachtschicht", "Seminar"}, "Nachtschicht", "noch 1 Min.",
       6 * 60 - 60},
      {"at its end it is over", shift, "2025-03-13T02:00", {"Seminar"}, std::nullopt, std::nullopt, 6 * 60 - 60},
      {"an end written past 24", PlanSlot{"22:30", "25:00", "Nachtschicht", "event"}, "2025-03-13T00:30",
       {"Nachtschicht", "Seminar"}, "Nachtschicht", "noch 30 Min.", 7 * 60 - 60},
      {"a slot ending before midnight stays behind", PlanSlot{"21:00", "23:30", "Nachtschicht", "event"},
       "2025-03-13T00:30", {"Seminar"}, std::nullopt, std::nullopt, 8 * 60 - 30 - 60},
      {"a slot without an end stays behind", PlanSlot{"22:30", std::nullopt, "Nachtschicht", "event"},
       "2025-03-13T00:30", {"Seminar"}, std::nullopt, std::nullopt, 8 * 60 - 30 - 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto now = berlin(c.now);
    // The snapshot is the same for every case; only now and the night slot vary.
    const TodayEntry entry = TodayEntry::make(withPlan(nightBeforeTheThirteenth(c.night)), now);
    ASSERT_TRUE(entry.plan);
    EXPECT_FALSE(entry.stale);
    EXPECT_EQ(entry.plan->date, "2025-03-13");
    std::vector<std::string> titles;
    // The promoted items' titles in order: a carried slot comes before tomorrow's.
    for (const PlanSlot& s : entry.plan->items.value_or(std::vector<PlanSlot>{})) titles.push_back(*s.title);
    EXPECT_EQ(titles, c.titles);
    const std::optional<PlanSlot> running = current(*entry.plan, now);
    // At 2:00 the shift has ended and is no longer carried, so nothing is current.
    EXPECT_EQ(running ? running->title : std::nullopt, c.current);
    EXPECT_EQ(running ? relativeText(*running, now) : std::nullopt, c.relative);
    // freeFrom is asked with isToday true, since the promoted plan is dated today.
    EXPECT_EQ(freeFrom(*entry.plan, now, true), c.free);
    // Whatever is carried over keeps its own clock texts.
    if (running) {
      EXPECT_EQ(running->t, c.night.t);
      EXPECT_EQ(running->e, c.night.e);
    }
  }
}

}  // namespace
}  // namespace velloquin::today
