/*
 * Checks Occurrence::from against local times read through the test's berlin helper. It covers how
 * start, end and all-day are resolved, how an absent, unreadable, earlier or equal end is
 * replaced, and that an unreadable start yields nothing. It also checks that only an absent or
 * empty title and only an absent kind get defaults, and that id, colour and location are taken
 * over. Cases on the spring and autumn clock-change days pin timed items to 3600 s and all-day
 * items to the next midnight.
 */
#include "widgets/calendar/occurrence.hpp"

#include <gtest/gtest.h>

#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::calendar {
namespace {

// Fixed id and title; end and all-day flag stay absent unless given, so each case sets only what
// it tests.
EventItem event(std::string start, std::optional<std::string> end = std::nullopt,
                std::optional<bool> allDay = std::nullopt) {
  EventItem item;
  item.id = "e1";
  item.title = "Kolloquium";
  item.start = std::move(start);
  item.end = std::move(end);
  item.allDay = allDay;
  return item;
}

// Each case gives expected start and end as local time texts, compared with the resolved moments
// after berlin reads them.
TEST(Occurrence, ResolvesStartEndAndAllDayWithRepairedEnds) {
  const struct {
    const char* name;
    EventItem item;
    const char* start;
    const char* end;
    bool allDay;
  } cases[] = {
      {"day text alone is a whole day", event("2025-03-01"), "2025-03-01T00:00",
       "2025-03-02T00:00", true},
      {"day with time is one hour", event("2025-03-01T09:30"), "2025-03-01T09:30",
       "2025-03-01T10:30", false},
      {"explicit end", event("2025-03-01T09:30", "2025-03-01T11:00"), "2025-03-01T09:30",
       "2025-03-01T11:00", false},
      {"end given as a day text is that day's start",
       event("2025-03-01", "2025-03-04"), "2025-03-01T00:00", "2025-03-04T00:00", true},
      {"all-day flag keeps the start time", event("2025-03-01T09:30", std::nullopt, true),
       "2025-03-01T09:30", "2025-03-02T09:30", true},
      {"all-day flag off on a bare day gives an hour", event("2025-03-01", std::nullopt, false),
       "2025-03-01T00:00", "2025-03-01T01:00", false},
      {"end before start repaired to an hour", event("2025-03-01T09:30", "2025-03-01T08:00"),
       "2025-03-01T09:30", "2025-03-01T10:30", false},
      {"end equal to start repaired to an hour", event("2025-03-01T09:30", "2025-03-01T09:30"),
       "2025-03-01T09:30", "2025-03-01T10:30", false},
      {"all-day end equal to start repaired to a day", event("2025-03-01", "2025-03-01"),
       "2025-03-01T00:00", "2025-03-02T00:00", true},
      {"unreadable end counts as absent", event("2025-03-01T09:30", "bald"),
       "2025-03-01T09:30", "2025-03-01T10:30", false},
      {"timed item over the spring-forward gap lasts 3600 s",
       event("2025-03-30T01:30"), "2025-03-30T01:30", "2025-03-30T03:30", false},
      {"all-day item on the 23-hour day ends at the next midnight", event("2025-03-30"),
       "2025-03-30T00:00", "2025-03-31T00:00", true},
      {"all-day item on the 25-hour day ends at the next midnight", event("2025-10-26"),
       "2025-10-26T00:00", "2025-10-27T00:00", true},
  };
  // Every expectation carries the case name, so a failure names its row.
  for (const auto& c : cases) {
    const auto occ = Occurrence::from(c.item);
    // ASSERT ends the whole test at the first case without an occurrence, because the lines after
    // it dereference occ.
    ASSERT_TRUE(occ.has_value()) << c.name;
    EXPECT_EQ(occ->start, berlin(c.start)) << c.name;
    EXPECT_EQ(occ->end, berlin(c.end)) << c.name;
    EXPECT_EQ(occ->allDay, c.allDay) << c.name;
  }
}

TEST(Occurrence, IsAbsentWithoutAReadableStartDay) {
  // Empty text, a one-digit day, and a one-digit month and hour are all rejected, not read
  // leniently.
  for (const char* start : {"", "2025-03-1", "morgen früh", "2025-3-7T1"}) {
    EXPECT_FALSE(Occurrence::from(event(start)).has_value()) << start;
  }
}

TEST(Occurrence, FillsTitleAndKindAndTakesOverTheRest) {
  EventItem item = event("2025-03-01T09:30");
  item.ref = "p1";
  item.color = "#AABBCC";
  item.location = "Raum 3";

  // Absent and empty titles both become the placeholder; a title of spaces is kept as is.
  item.title = std::nullopt;
  EXPECT_EQ(Occurrence::from(item)->title, "(ohne Titel)");
  item.title = "";
  EXPECT_EQ(Occurrence::from(item)->title, "(ohne Titel)");
  item.title = "  ";
  EXPECT_EQ(Occurrence::from(item)->title, "  ");

  EXPECT_EQ(Occurrence::from(item)->kind, "event");
  // value_or only fills an absent kind, so an empty one stays empty.
  item.kind = "";
  EXPECT_EQ(Occurrence::from(item)->kind, "");
  item.kind = "deadline";
  // This item still carries the spaces title and the colour and location set above.
  const auto occ = Occurrence::from(item);
  EXPECT_EQ(occ->kind, "deadline");
  EXPECT_EQ(occ->id, "e1");
  EXPECT_EQ(occ->color, "#AABBCC");
  EXPECT_EQ(occ->location, "Raum 3");
}

}  // namespace
}  // namespace velloquin::calendar
