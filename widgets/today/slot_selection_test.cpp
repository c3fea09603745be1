#include "widgets/today/slot_selection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::today {
namespace {

DayPlan planOf(std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> times) {
  DayPlan plan;
  plan.date = "2026-03-02";
  std::vector<PlanSlot> items;
  for (std::size_t i = 0; i < times.size(); ++i) {
    items.push_back(PlanSlot{times[i].first, times[i].second, "s" + std::to_string(i), std::nullopt});
  }
  plan.items = items;
  return plan;
}

std::string titles(const SlotSelection& s) {
  std::string out;
  for (const PlanSlot& slot : s.slots) out += (out.empty() ? "" : " ") + slot.title.value_or("?");
  return out;
}

TEST(SelectSlots, DropsWhatIsOverFirstThenTheLatest) {
  // s0 08:00–09:30 and s1 09:30–10:00 are over at 10:15, s2 runs, s5 runs past midnight.
  const DayPlan day = planOf({{"08:00", "09:30"},
                              {"09:30", "10:00"},
                              {"10:00", "11:00"},
                              {"11:00", "12:00"},
                              {"14:00", "15:00"},
                              {"22:00", "01:30"}});
  const struct {
    std::size_t room;
    const char* shown;
    std::size_t left;
    std::size_t leftToCome;
  } cases[] = {
      {9, "s0 s1 s2 s3 s4 s5", 0, 0},  // room for all: nothing dropped
      {6, "s0 s1 s2 s3 s4 s5", 0, 0},
      {5, "s1 s2 s3 s4 s5", 1, 0},     // the earliest finished slot goes first
      {4, "s2 s3 s4 s5", 2, 0},        // then the other; the running one stays
      {3, "s2 s3 s4", 3, 1},           // then the latest, the one past midnight
      {1, "s2", 5, 3},
      {0, "", 6, 4},
  };
  for (const auto& c : cases) {
    const SlotSelection s = selectSlots(day, berlin("2026-03-02T10:15"), c.room);
    EXPECT_EQ(titles(s), c.shown) << "room " << c.room;
    EXPECT_EQ(s.left, c.left) << "room " << c.room;
    EXPECT_EQ(s.leftToCome, c.leftToCome) << "room " << c.room;
  }
}

TEST(SelectSlots, SlotsWithoutReadableTimesCountAsOverOnlyWhenBegun) {
  // No start: over whenever its end is not after now; no end: over once begun.
  const DayPlan day = planOf({{std::nullopt, "09:00"}, {"12:00", std::nullopt}, {"09:00", std::nullopt}, {"13:00", "14:00"}});
  const SlotSelection s = selectSlots(day, berlin("2026-03-02T10:15"), 2);
  EXPECT_EQ(titles(s), "s1 s3");
  EXPECT_EQ(s.left, 2u);
}

TEST(SelectSlots, ANightSlotRunningAtMidnightIsNotOver) {
  // Listed first, the night slot 22:00–01:30 is still running at 23:00; the morning
  // slot is the one that is over.
  const DayPlan day = planOf({{"22:00", "01:30"}, {"08:00", "09:00"}});
  const SlotSelection s = selectSlots(day, berlin("2026-03-02T23:00"), 1);
  EXPECT_EQ(titles(s), "s0");
  EXPECT_EQ(s.left, 1u);
}

TEST(SelectSlots, APlanWithoutItemsShowsNothing) {
  DayPlan plan;
  const SlotSelection s = selectSlots(plan, berlin("2026-03-02T10:15"), 3);
  EXPECT_TRUE(s.slots.empty());
  EXPECT_EQ(s.left, 0u);
}

}  // namespace
}  // namespace velloquin::today
