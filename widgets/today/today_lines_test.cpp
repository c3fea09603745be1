/*
 * Checks the two Today text lines against plans and slots built in place, all at Berlin moments.
 */
#include "widgets/today/today_lines.hpp"

#include <gtest/gtest.h>

#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::today {
namespace {

// Only the date, hours and items are set; free stays at its default.
DayPlan plan(std::optional<std::string> date, std::optional<std::string> from,
             std::optional<std::string> to, std::vector<PlanSlot> items = {}) {
  DayPlan p;
  p.date = std::move(date);
  p.from = std::move(from);
  p.to = std::move(to);
  p.items = std::move(items);
  return p;
}

// A slot with only clock texts; title and kind play no part here.
PlanSlot slot(std::optional<std::string> t, std::optional<std::string> e) {
  return PlanSlot{std::move(t), std::move(e), std::nullopt, std::nullopt};
}

TEST(FreeLine, WordsTheFreeTimeLeft) {
  DayPlan off = plan("2025-03-12", "8:00", "17:00");
  off.off = true;
  // With an end that cannot be read, the line falls back to the plan's own free count, so 150
  // minutes give "2,5 h frei", and it drops the "bis" tail.
  DayPlan unreadableTo = plan("2025-03-12", "8:00", "siebzehn");
  unreadableTo.free = 150;
  DayPlan unreadableToBooked = unreadableTo;
  unreadableToBooked.free = 10;

  // Of note: another day's 8:00–17:30 plan counts all 9,5 h, and 14 minutes before 17:30 read as
  // booked up while 15 before 17:00 do not.
  const struct {
    const char* name;
    DayPlan plan;
    const char* now;
    const char* expected;
  } cases[] = {
      {"day off", off, "2025-03-12T10:00", "Kein Arbeitstag"},
      {"after working hours", plan("2025-03-12", "8:00", "17:00"), "2025-03-12T17:00",
       "Feierabend"},
      {"another day's plan counts the whole working day",
       plan("2025-03-11", "8:00", "17:30"), "2025-03-12T18:00", "9,5 h frei bis 17:30 Uhr"},
      {"free time left", plan("2025-03-12", "8:00", "17:00", {slot("9:00", "12:30")}),
       "2025-03-12T08:00", "5,5 h frei bis 17 Uhr"},
      {"fifteen minutes are free", plan("2025-03-12", "8:00", "17:00"), "2025-03-12T16:45",
       "15 Min. frei bis 17 Uhr"},
      {"ten minutes read as booked up", plan("2025-03-12", "8:00", "17:00"),
       "2025-03-12T16:50", "Ausgebucht bis 17 Uhr"},
      {"fourteen minutes read as booked up", plan("2025-03-12", "8:00", "17:30"),
       "2025-03-12T17:16", "Ausgebucht bis 17:30 Uhr"},
      {"unreadable end, plan's own count", unreadableTo, "2025-03-12T10:00", "2,5 h frei"},
      {"unreadable end, booked up", unreadableToBooked, "2025-03-12T10:00", "Ausgebucht"},
      {"undated plan is never today", plan(std::nullopt, "8:00", "17:00"),
       "2025-03-12T18:00", "9 h frei bis 17 Uhr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(freeLine(c.plan, berlin(c.now)), c.expected) << c.name;
  }
}

// At 10:00: before the start the line counts to the start even without an end; once started it
// needs an end, and an end already past reads "noch 0 Min." however far back it lies.
TEST(RelativeText, CountsDownToTheStartThenToTheEnd) {
  const auto at = berlin("2025-03-12T10:00");
  const struct {
    PlanSlot slot;
    std::optional<std::string> expected;
  } cases[] = {
      {slot("10:25", "11:00"), "in 25 Min."},
      {slot("12:00", std::nullopt), "in 2 h"},
      {slot("9:30", "11:30"), "noch 1,5 h"},
      {slot("10:00", "10:45"), "noch 45 Min."},
      {slot("9:00", "9:30"), "noch 0 Min."},
      {slot("0:00", "-153722867280912930:00"), "noch 0 Min."},
      {slot("9:00", std::nullopt), std::nullopt},
      {slot(std::nullopt, "11:00"), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(relativeText(c.slot, at), c.expected)
        << c.slot.t.value_or("-") << "–" << c.slot.e.value_or("-");
  }
}

}  // namespace
}  // namespace velloquin::today
