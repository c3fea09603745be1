/*
 * Tests the provider against snapshot files in the shared store and a fixed clock. They check the
 * dates a timeline's entries get, its reload date, the cap on boundary entries, task filtering by
 * the configuration, and where snapshot and placeholder take their data. Each case writes
 * snapshot.json and pins the clock before calling the provider, since the provider reads both when
 * it is called.
 */
#include "widgets/calendar/calendar_provider.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/shared_store_fixture.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::calendar {
namespace {

// Each test gets the shared store from SharedStoreFixture and its own clock, pinned by each test
// before use.
class CalendarProviderTest : public SharedStoreFixture {
 protected:
  // Each test pins the moment it looks at.
  platform::testing::FixedClock clock{std::nullopt};

  // The family is fixed at systemLarge; of the context, the provider code reads only isPreview.
  static widgetkit::TimelineProviderContext context(bool preview = false) {
    return widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemLarge, preview);
  }
};

// Builds one event object. The end key is left out when end is empty, and allDay is added only
// when true. The doubled braces are fmt's escape for literal braces. Example: eventJson("a",
// "2025-03-30T08:00") gives {"id": "a", "start": "2025-03-30T08:00"}.
std::string eventJson(const std::string& id, const std::string& start,
                      const std::string& end = "", bool allDay = false) {
  std::string json = fmt::format(R"({{"id": "{}", "start": "{}")", id, start);
  if (!end.empty()) json += fmt::format(R"(, "end": "{}")", end);
  if (allDay) json += R"(, "allDay": true)";
  return json + "}";
}

// Puts the event objects, joined by commas, into the snapshot's events array.
std::string snapshotWith(const std::vector<std::string>& events) {
  return fmt::format(R"({{"events": [{}]}})", fmt::join(events, ", "));
}

TEST_F(CalendarProviderTest, EntriesAtEachTimedStartAndEndLaterTodayAndAfterMidnight) {
  std::vector<std::string> twentyOneBoundaries;
  // Twenty half-hour events, each ending where the next starts, from 09:00 to 19:00. Their starts
  // and ends give 21 distinct half-hour moments.
  for (int i = 0; i < 20; ++i) {
    const int startMinute = 9 * 60 + 30 * i;
    const int endMinute = startMinute + 30;
    twentyOneBoundaries.push_back(eventJson(
        fmt::format("e{}", i),
        fmt::format("2025-03-30T{:02}:{:02}", startMinute / 60, startMinute % 60),
        fmt::format("2025-03-30T{:02}:{:02}", endMinute / 60, endMinute % 60)));
  }
  // The first 18 of those 21 boundaries, 09:00 to 17:30, are the ones expected to get entries.
  const char* halfHours[] = {"09:00", "09:30", "10:00", "10:30", "11:00", "11:30",
                             "12:00", "12:30", "13:00", "13:30", "14:00", "14:30",
                             "15:00", "15:30", "16:00", "16:30", "17:00", "17:30"};

  // entryDates lists the Berlin wall times of all entries in order, and reload is the date the
  // policy must name. The cases cover a late evening with only past and all-day items, a morning
  // on the short spring clock-change day, a late evening before the autumn change, and 01:30 on
  // the autumn day itself.
  const struct {
    const char* name;
    const char* now;
    std::vector<std::string> events;
    std::vector<std::string> entryDates;
    foundation::Date reload;
  } cases[] = {
      {"late evening, nothing left: now and just after midnight", "2025-03-29T22:30",
       {eventJson("over", "2025-03-29T20:00", "2025-03-29T21:00"),
        eventJson("allday", "2025-03-29")},
       {"2025-03-29T22:30", "2025-03-30T00:00:01"}, berlin("2025-03-30T00:01")},
      {"morning on the short day reloads two hours on", "2025-03-30T08:00",
       {eventJson("starts-now", "2025-03-30T08:00", "2025-03-30T09:00"),
        eventJson("lunch", "2025-03-30T12:00", "2025-03-30T13:00"),
        eventJson("to-midnight", "2025-03-30T23:00", "2025-03-31T00:00"),
        eventJson("tomorrow", "2025-03-31T09:00"),
        eventJson("allday-today", "2025-03-30T10:00", "", true)},
       {"2025-03-30T08:00", "2025-03-30T09:00", "2025-03-30T12:00", "2025-03-30T13:00",
        "2025-03-30T23:00", "2025-03-31T00:00:01"},
       berlin("2025-03-30T10:00")},
      {"night before the clocks go back: midnight after a 25-hour day", "2025-10-26T23:30",
       {eventJson("late", "2025-10-26T23:45", "2025-10-27T00:15")},
       {"2025-10-26T23:30", "2025-10-26T23:45", "2025-10-27T00:00:01"},
       berlin("2025-10-27T00:01")},
      // Two real hours after 1:30 the clock has gone back and reads 2:30 for the second time.
      {"reload two real hours on across the clock change", "2025-10-26T01:30",
       {eventJson("morning", "2025-10-26T09:00", "2025-10-26T10:00")},
       {"2025-10-26T01:30", "2025-10-26T09:00", "2025-10-26T10:00", "2025-10-27T00:00:01"},
       berlin("2025-10-26T01:30").addingSeconds(7200)},
  };
  for (const auto& c : cases) {
    // Overwritten each round, so no case sees another case's events.
    writeShared("snapshot.json", snapshotWith(c.events));
    const foundation::Date now = berlin(c.now);
    // The provider takes its now from foundation::Date::now(), so the clock is pinned before the
    // call.
    clock.set(now);
    const auto timeline = CalendarProvider{}.timeline(CalendarConfigIntent(), context());

    std::vector<foundation::Date> want;
    for (const std::string& d : c.entryDates) want.push_back(berlin(d));
    std::vector<foundation::Date> got;
    for (const CalendarEntry& entry : timeline.entries) {
      got.push_back(entry.date);
      EXPECT_TRUE(entry.connected) << c.name;
      // Every entry carries all of the snapshot's items, including past, all-day and tomorrow's
      // ones.
      EXPECT_EQ(entry.occurrences.size(), c.events.size()) << c.name;
    }
    EXPECT_EQ(got, want) << c.name;
    EXPECT_EQ(timeline.policy, widgetkit::TimelineReloadPolicy::after(c.reload)) << c.name;
  }

  // Twenty events back to back make 21 distinct boundaries; only the first 18 get entries.
  writeShared("snapshot.json", snapshotWith(twentyOneBoundaries));
  // At 08:00 all 21 boundaries lie later today.
  clock.set(berlin("2025-03-30T08:00"));
  const auto busy = CalendarProvider{}.timeline(CalendarConfigIntent(), context());
  // 20 = now + 18 boundaries + the entry after midnight; 18:00, 18:30 and 19:00 get no entry.
  ASSERT_EQ(busy.entries.size(), 20u);
  EXPECT_EQ(busy.entries.front().date, berlin("2025-03-30T08:00"));
  for (std::size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(busy.entries[i + 1].date, berlin(std::string("2025-03-30T") + halfHours[i])) << i;
  }
  EXPECT_EQ(busy.entries.back().date, berlin("2025-03-31T00:00:01"));
}

// Even with a preview context and nothing written, the timeline loads without the sample, giving
// only now and after midnight, disconnected.
TEST_F(CalendarProviderTest, TimelineReadsNoSampleAndHonoursTheConfiguration) {
  clock.set(berlin("2025-03-12T10:00"));
  const auto empty = CalendarProvider{}.timeline(CalendarConfigIntent(), context(true));
  ASSERT_EQ(empty.entries.size(), 2u);
  EXPECT_FALSE(empty.entries.front().connected);

  writeShared("snapshot.json",
              R"({"events": [{"id": "task@t1", "kind": "task", "start": "2025-03-12T11:00"},
                             {"id": "e1", "start": "2025-03-12T12:00"}]})");
  CalendarConfigIntent noTodos;
  noTodos.showTodos = false;
  // showTodos false removes the task from the occurrences the timeline is built from, so its start
  // and end add no boundaries.
  const auto filtered = CalendarProvider{}.timeline(noTodos, context());
  for (const CalendarEntry& entry : filtered.entries) {
    ASSERT_EQ(entry.occurrences.size(), 1u);
    EXPECT_EQ(entry.occurrences.front().id, "e1");
  }
  // The task's start and end no longer mark entries: now, 12:00, 13:00, after midnight.
  EXPECT_EQ(filtered.entries.size(), 4u);
}

TEST_F(CalendarProviderTest, SnapshotUsesTheSampleOnlyInPreviewsAndPlaceholderNeverReads) {
  clock.set(berlin("2025-03-12T10:00"));
  // A preview snapshot takes the sample: connected, with occurrences, and dated at the pinned now.
  const CalendarEntry preview = CalendarProvider{}.snapshot(CalendarConfigIntent(), context(true));
  EXPECT_TRUE(preview.connected);
  EXPECT_FALSE(preview.occurrences.empty());
  EXPECT_EQ(preview.date, berlin("2025-03-12T10:00"));
  // Without preview and with nothing written, the entry is not connected.
  EXPECT_FALSE(CalendarProvider{}.snapshot(CalendarConfigIntent(), context(false)).connected);

  // The file holds no events, yet the placeholder still has occurrences, so they come from the
  // sample.
  writeShared("snapshot.json", R"({"events": []})");
  const CalendarEntry placeholder = CalendarProvider{}.placeholder(context());
  EXPECT_TRUE(placeholder.connected);
  EXPECT_FALSE(placeholder.occurrences.empty());
}

}  // namespace
}  // namespace velloquin::calendar
