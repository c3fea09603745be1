/*
 * Checks the day plan arithmetic against table cases at fixed Berlin clock times: freeFrom's sweep
 * over overlapping, nested, unsorted, unreadable and out-of-hours slots, its fallbacks and
 * saturation, which slots upcoming keeps, which one current picks, how slotEnd places ends before
 * starts, and how a night slot 22:30–02:00 behaves across its own day. Plans come from two helpers
 * that fix the plan date and leave the other members at their defaults.
 */
#include "widgets/today/day_plan_arithmetic.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "widgets/testing/berlin_clock.hpp"
#include "widgets/today/today_lines.hpp"

namespace velloquin::today {
namespace {

// Builds a slot from start, end and title, with the fourth member left empty.
PlanSlot slot(std::optional<std::string> t, std::optional<std::string> e,
              std::string title = "") {
  return PlanSlot{std::move(t), std::move(e), std::move(title), std::nullopt};
}

// A plan for 2025-03-12 with the given working hours and slots; every other member keeps its
// default.
DayPlan workday(std::optional<std::string> from, std::optional<std::string> to,
                std::vector<PlanSlot> items) {
  DayPlan plan;
  plan.date = "2025-03-12";
  plan.from = std::move(from);
  plan.to = std::move(to);
  plan.items = std::move(items);
  return plan;
}

// Worked cases in minutes from midnight: 8:00–17:00 with 9:00–10:00, 9:30–11:00 and 13:00–14:00
// leaves gaps 480–540, 660–780 and 840–1020, so 60 + 120 + 180. From noon today the count starts
// at 720, the morning slots end before it and are skipped, leaving 780 − 720 and 1020 − 840. The
// slot 11:00–10:00 ends at 2040, past the working end, so only 8:00–11:00 is free.
TEST(FreeFrom, SweepsWorkingHoursPastOverlappingNestedAndOutOfHoursSlots) {
  const auto morningOverlap = std::vector<PlanSlot>{
      slot("9:00", "10:00"), slot("9:30", "11:00"), slot("13:00", "14:00")};
  const struct {
    const char* name;
    DayPlan plan;
    const char* now;
    bool isToday;
    std::int64_t expected;
  } cases[] = {
      {"overlapping slots, whole day", workday("8:00", "17:00", morningOverlap),
       "2025-03-12T07:00", false, 60 + 120 + 180},
      {"overlapping slots, from noon", workday("8:00", "17:00", morningOverlap),
       "2025-03-12T12:00", true, 60 + 180},
      {"after working hours", workday("8:00", "17:00", morningOverlap), "2025-03-12T18:00",
       true, 0},
      {"clock ignored when not today", workday("8:00", "17:00", morningOverlap),
       "2025-03-12T18:00", false, 360},
      {"before working hours today counts from their start",
       workday("8:00", "17:00", morningOverlap), "2025-03-12T06:00", true, 360},
      {"nested slot adds nothing",
       workday("8:00", "12:00", {slot("9:00", "11:00"), slot("9:30", "10:00")}),
       "2025-03-12T07:00", false, 60 + 60},
      {"unsorted slots are swept by start",
       workday("8:00", "12:00", {slot("10:00", "11:00"), slot("8:30", "9:00")}),
       "2025-03-12T07:00", false, 30 + 60 + 60},
      {"slot reaching into working hours moves the cursor",
       workday("8:00", "12:00", {slot("7:00", "9:00")}), "2025-03-12T07:00", false, 180},
      {"slot over the end stops the sweep",
       workday("8:00", "17:00", {slot("16:00", "18:00")}), "2025-03-12T07:00", false, 480},
      {"slots after working hours are ignored",
       workday("8:00", "17:00", {slot("17:00", "18:00"), slot("19:00", "20:00")}),
       "2025-03-12T07:00", false, 540},
      {"slot ending at the cursor is skipped",
       workday("8:00", "12:00", {slot("10:00", "11:00")}), "2025-03-12T11:00", true, 60},
      {"running slot today starts the count at its end",
       workday("8:00", "12:00", {slot("10:00", "11:00")}), "2025-03-12T10:30", true, 60},
      {"unreadable or empty slots are not busy",
       workday("8:00", "12:00",
               {slot("10:00", std::nullopt), slot("x", "11:00"), slot("10:00", "10:00")}),
       "2025-03-12T07:00", false, 240},
      {"a slot ending before it starts runs into the next day",
       workday("8:00", "12:00", {slot("11:00", "10:00")}), "2025-03-12T07:00", false, 180},
      {"working hours fully booked", workday("8:00", "12:00", {slot("7:00", "13:00")}),
       "2025-03-12T07:00", false, 0},
      {"no slots at all", workday("8:00", "17:00", {}), "2025-03-12T07:00", false, 540},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(freeFrom(c.plan, berlin(c.now), c.isToday), c.expected) << c.name;
  }
}

// Reversed, unreadable and empty working hours cannot be swept; each yields 0 while `free` is
// unset and the plan's own `free` once it is set.
TEST(FreeFrom, FallsBackToThePlansOwnCountWhenWorkingHoursCannotBeRead) {
  DayPlan reversed = workday("17:00", "8:00", {});
  DayPlan unreadable = workday("acht", "17:00", {});
  DayPlan empty = workday("8:00", "8:00", {});
  const auto now = berlin("2025-03-12T07:00");

  EXPECT_EQ(freeFrom(reversed, now, false), 0);
  EXPECT_EQ(freeFrom(unreadable, now, true), 0);
  reversed.free = 42;
  unreadable.free = 43;
  empty.free = 44;
  EXPECT_EQ(freeFrom(reversed, now, false), 42);
  EXPECT_EQ(freeFrom(unreadable, now, true), 43);
  EXPECT_EQ(freeFrom(empty, now, true), 44);
}

// The working hours lie so far apart in minutes that the gaps before and after the one slot add up
// past the int64 range; the saturating sums give INT64_MAX instead of a wrapped negative count.
TEST(FreeFrom, SaturatesInsteadOfWrappingOnAbsurdWorkingHours) {
  const DayPlan plan = workday("-153722867280912930:00", "153722867280912930:00",
                               {slot("0:00", "1:00")});
  EXPECT_EQ(freeFrom(plan, berlin("2025-03-12T07:00"), false), INT64_MAX);
}

// `off` wins over both the working hours and a set `free`; switched back, the same plan sweeps to
// the full 540 minutes.
TEST(FreeFrom, IsZeroOnADayOffWhateverTheOtherMembersSay) {
  DayPlan plan = workday("8:00", "17:00", {});
  plan.free = 300;
  plan.off = true;
  EXPECT_EQ(freeFrom(plan, berlin("2025-03-12T07:00"), false), 0);
  plan.off = false;
  EXPECT_EQ(freeFrom(plan, berlin("2025-03-12T07:00"), false), 540);
}

// The sweep starts at the local 3:30, minute 210, so 3:00–5:00 leaves 300 − 210 = 90.
TEST(FreeFrom, ReadsTheLocalClockOnTheDayTheClocksGoForward) {
  // 30 March 2025: at 3:30 Berlin time (1:30 UTC) the local clock reads 3:30.
  const DayPlan plan = workday("3:00", "5:00", {});
  EXPECT_EQ(freeFrom(plan, berlin("2025-03-30T03:30"), true), 90);
}

// At 14:00 (840) a slot is kept when its end, or its start without an end, is after 840: the 15:00
// start-only slot (900), the running one (900) and the end-only one (870). The slot ending at
// exactly 840 is dropped, as is the slot with no times.
TEST(Upcoming, KeepsSlotsNotYetOverInPlanOrder) {
  const DayPlan plan = workday("8:00", "17:00",
                               {slot("15:00", std::nullopt, "start only, later"),
                                slot("12:00", "13:00", "over"),
                                slot("13:00", "15:00", "running"),
                                slot(std::nullopt, std::nullopt, "no times"),
                                slot("11:00", std::nullopt, "start only, earlier"),
                                slot("x", "14:30", "end only"),
                                slot("13:00", "14:00", "ends now")});
  std::vector<std::string> titles;
  for (const PlanSlot& s : upcoming(plan, berlin("2025-03-12T14:00"))) {
    titles.push_back(s.title.value_or(""));
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"start only, later", "running", "end only"}));
  EXPECT_TRUE(upcoming(DayPlan{}, berlin("2025-03-12T14:00")).empty());
}

// The interval is half-open: a slot starting at 14:00 runs, one ending at 14:00 does not, a
// missing time never runs, and the earlier-listed of two running slots wins.
TEST(Current, IsTheFirstSlotRunningNowWithBothTimesReadable) {
  const auto at14 = berlin("2025-03-12T14:00");
  const struct {
    const char* name;
    std::vector<PlanSlot> items;
    std::optional<std::string> expected;
  } cases[] = {
      {"running", {slot("13:00", "15:00", "a")}, "a"},
      {"start inclusive", {slot("14:00", "15:00", "a")}, "a"},
      {"end exclusive", {slot("12:00", "14:00", "a")}, std::nullopt},
      {"no end", {slot("13:00", std::nullopt, "a")}, std::nullopt},
      {"no start", {slot(std::nullopt, "15:00", "a")}, std::nullopt},
      {"first in plan order wins",
       {slot("12:00", "13:00", "over"), slot("13:30", "15:00", "b"), slot("13:00", "16:00", "c")},
       "b"},
  };
  for (const auto& c : cases) {
    const auto found = current(workday("8:00", "17:00", c.items), at14);
    EXPECT_EQ(found ? found->title : std::nullopt, c.expected) << c.name;
  }
}

// 23:00–0:00 ends at 1440 because 0 lies before 1380; an equal start and end add no day.
TEST(SlotEnd, AnEndBeforeTheStartLiesOnTheNextDay) {
  const struct {
    std::optional<std::string> t, e;
    std::optional<std::int64_t> end;
  } cases[] = {
      {"9:00", "17:00", 17 * 60},
      {"22:30", "02:00", 26 * 60},
      {"23:00", "0:00", 24 * 60},
      {"10:00", "10:00", 10 * 60},           // empty, not a whole day
      {std::nullopt, "02:00", 2 * 60},       // no start to compare with
      {"22:30", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slotEnd(slot(c.t, c.e)), c.end) << c.t.value_or("-") << "–" << c.e.value_or("-");
  }
}

// In minutes: working hours 480–1439, lunch 720–780, night 1350–1560. At 01:00 today the count
// starts at 480, giving 720 − 480 = 240 and 1350 − 780 = 570; the night slot reaches past 1439 and
// ends the sweep. At 22:00 only 30 minutes remain before it, and from 22:30 the cursor jumps to
// 1560, leaving 0.
TEST(NightSlot, RunsAcrossMidnightAndIsNeverOverBeforeItStarts) {
  // Working hours up to 23:59; the night slot 22:30–02:00 ends the next morning.
  const DayPlan plan = workday("8:00", "23:59", {slot("12:00", "13:00", "lunch"), slot("22:30", "02:00", "night")});
  const struct {
    const char* now;
    bool upcoming;
    bool current;
    const char* relative;
    std::int64_t free;
  } cases[] = {
      // Its own morning comes before the slot, as for any slot of the day.
      {"2025-03-12T01:00", true, false, "in 21,5 h", 240 + 570},
      {"2025-03-12T09:40", true, false, "in 13 h", 140 + 570},
      {"2025-03-12T22:00", true, false, "in 30 Min.", 30},
      {"2025-03-12T22:30", true, true, "noch 3,5 h", 0},
      {"2025-03-12T23:58", true, true, "noch 2 h", 0},
  };
  for (const auto& c : cases) {
    const auto now = berlin(c.now);
    std::vector<std::string> titles;
    for (const PlanSlot& s : upcoming(plan, now)) titles.push_back(s.title.value_or(""));
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "night") != titles.end(), c.upcoming) << c.now;
    const auto running = current(plan, now);
    EXPECT_EQ(running && running->title == "night", c.current) << c.now;
    // The night slot is the plan's last item, so its relative text is checked at each moment.
    EXPECT_EQ(relativeText(plan.items->back(), now), c.relative) << c.now;
    EXPECT_EQ(freeFrom(plan, now, true), c.free) << c.now;
  }
  // Not today: the working hours minus lunch and the night slot's evening part.
  EXPECT_EQ(freeFrom(plan, berlin("2025-03-13T09:00"), false), 240 + 570);
}

}  // namespace
}  // namespace velloquin::today
