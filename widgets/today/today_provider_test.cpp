/*
 * Runs TodayProvider against a shared store fixture, writing snapshot.json where needed, with the
 * clock pinned per test; each helper asserts that the completion ran exactly once.
 */
#include "widgets/today/today_provider.hpp"

#include <gtest/gtest.h>

#include "data/shared_store_fixture.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::today {
namespace {

class TodayProviderTest : public SharedStoreFixture {
 protected:
  // Each test pins the moment it looks at.
  platform::testing::FixedClock clock{std::nullopt};

  // Returns an empty timeline when the completion never ran, so the entry checks fail instead of
  // crashing.
  widgetkit::Timeline<TodayEntry> timeline(bool preview = false) const {
    std::optional<widgetkit::Timeline<TodayEntry>> result;
    int calls = 0;
    TodayProvider{}.getTimeline(widgetkit::TimelineProviderContext::make(
                                    widgetkit::WidgetFamily::systemMedium, preview),
                                [&](widgetkit::Timeline<TodayEntry> t) {
                                  ++calls;
                                  result = std::move(t);
                                });
    EXPECT_EQ(calls, 1);
    return result.value_or(widgetkit::Timeline<TodayEntry>{});
  }

  // The same pattern for a single snapshot entry, from a small widget context.
  TodayEntry snapshotEntry(bool preview) const {
    std::optional<TodayEntry> result;
    int calls = 0;
    TodayProvider{}.getSnapshot(
        widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemSmall, preview),
        [&](TodayEntry e) {
          ++calls;
          result = std::move(e);
        });
    EXPECT_EQ(calls, 1);
    return result.value_or(TodayEntry{});
  }
};

// From 23:00 the first four entries fall before midnight and show Saturday's plan; from the fifth
// on the day is Sunday and its tomorrow is promoted, so no entry is stale.
TEST_F(TodayProviderTest, SixteenQuarterHoursFromOneReadAcrossTheSpringForwardNight) {
  // The app wrote Saturday's plan; the timeline runs past midnight into the night the
  // clocks go forward (2:00 becomes 3:00).
  writeShared("snapshot.json", R"({"today": {"date": "2025-03-29", "from": "8:00", "to": "17:00",
      "tomorrow": {"date": "2025-03-30", "off": true}}})");
  const foundation::Date now = berlin("2025-03-29T23:00");
  clock.set(now);

  const auto result = timeline();
  ASSERT_EQ(result.entries.size(), 16u);
  EXPECT_EQ(result.policy, widgetkit::TimelineReloadPolicy::atEnd());
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    const TodayEntry& entry = result.entries[i];
    // Each entry lies 900 × i seconds after now.
    EXPECT_EQ(entry.date, now.addingSeconds(900.0 * static_cast<double>(i))) << i;
    ASSERT_TRUE(entry.plan.has_value()) << i;
    EXPECT_FALSE(entry.stale) << i;
    // Entries from midnight on show the promoted plan of Sunday.
    EXPECT_EQ(entry.plan->date, i < 4 ? "2025-03-29" : "2025-03-30") << i;
  }
  // Quarter hours are real time: after 1:45 comes 3:00 on the wall clock.
  EXPECT_EQ(result.entries[11].date, berlin("2025-03-30T01:45"));
  // Twelve quarter hours after 23:00 is 2:00, a wall-clock time that is skipped that night.
  EXPECT_EQ(result.entries[12].date, berlin("2025-03-30T03:00"));
  // Fifteen steps of 900 seconds end 3 h 45 min after the first entry.
  EXPECT_EQ(result.entries.back().date, now.addingSeconds(3 * 3600 + 45 * 60));
}

// Nothing is written, so even with preview set the timeline loads no sample and every entry is not
// connected.
TEST_F(TodayProviderTest, TimelineIgnoresThePreviewFlagAndShowsNotConnectedWithoutSnapshot) {
  clock.set(berlin("2025-10-26T01:00"));
  const auto result = timeline(/*preview=*/true);
  ASSERT_EQ(result.entries.size(), 16u);
  for (const TodayEntry& entry : result.entries) EXPECT_FALSE(entry.connected);
}

// With preview set, getSnapshot gets the sample dated the pinned day; without it, the empty store
// leaves the entry unconnected.
TEST_F(TodayProviderTest, SnapshotFallsBackToTheSampleOnlyInPreviews) {
  clock.set(berlin("2025-03-12T10:00"));
  const TodayEntry preview = snapshotEntry(true);
  EXPECT_TRUE(preview.connected);
  ASSERT_TRUE(preview.plan.has_value());
  EXPECT_EQ(preview.plan->date, "2025-03-12");
  EXPECT_EQ(preview.date, berlin("2025-03-12T10:00"));

  EXPECT_FALSE(snapshotEntry(false).connected);
}

// A snapshot dated 1999 is written, yet the entry shows the sample's date, so the shared folder
// was not read.
TEST_F(TodayProviderTest, PlaceholderShowsTheSampleDayWithoutReadingTheSharedFolder) {
  writeShared("snapshot.json", R"({"today": {"date": "1999-01-01"}})");
  clock.set(berlin("2025-03-12T10:00"));
  const TodayEntry entry = TodayProvider{}.placeholder(
      widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemSmall));
  EXPECT_TRUE(entry.connected);
  EXPECT_FALSE(entry.stale);
  ASSERT_TRUE(entry.plan.has_value());
  EXPECT_EQ(entry.plan->date, "2025-03-12");
}

}  // namespace
}  // namespace velloquin::today
