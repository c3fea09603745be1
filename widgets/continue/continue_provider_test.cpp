/*
 * Runs the provider against a shared store written per test and a clock fixed at kNow. A timeline
 * must be one entry dated kNow and reloaded an hour later. Only preview snapshots may fall back to
 * samples when no snapshot file exists. The placeholder shows samples even when a file has been
 * written.
 */
#include "widgets/continue/continue_provider.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/shared_store_fixture.hpp"
#include "platform/testing/fixed_clock.hpp"

namespace velloquin::continue_ {
namespace {

using foundation::Date;
using nlohmann::json;
using widgetkit::TimelineProviderContext;
using widgetkit::WidgetFamily;

const Date kNow{1741770000};

class ContinueProviderTest : public SharedStoreFixture {
 protected:
  // Held for each whole test so entry dates and the reload time come out equal to kNow.
  platform::testing::FixedClock clock{kNow};

  const TimelineProviderContext placed_ = TimelineProviderContext::make(WidgetFamily::systemMedium);
  const TimelineProviderContext preview_ =
      TimelineProviderContext::make(WidgetFamily::systemMedium, true);
};

TEST_F(ContinueProviderTest, TimelineIsOneEntryReloadedAfterAnHour) {
  writeShared("snapshot.json",
              json{{"v", 1}, {"papers", {{{"id", "w1"}, {"title", "Hausarbeit"}}}}}.dump());
  // Counting calls makes the test fail if the completion runs zero times or twice, since the
  // assertions inside the callback would then prove nothing.
  int calls = 0;
  ContinueProvider().getTimeline(placed_, [&](widgetkit::Timeline<ContinueEntry> timeline) {
    ++calls;
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_EQ(timeline.entries.front().date, kNow);
    ASSERT_EQ(timeline.entries.front().items.size(), 1u);
    EXPECT_EQ(timeline.entries.front().items.front().title, "Hausarbeit");
    EXPECT_EQ(timeline.policy, widgetkit::TimelineReloadPolicy::after(kNow.addingSeconds(3600)));
  });
  EXPECT_EQ(calls, 1);
}

TEST_F(ContinueProviderTest, WithoutSnapshotOnlyPreviewsShowSamples) {
  std::optional<ContinueEntry> placedEntry;
  std::optional<ContinueEntry> previewEntry;
  ContinueProvider().getSnapshot(placed_, [&](ContinueEntry e) { placedEntry = std::move(e); });
  ContinueProvider().getSnapshot(preview_, [&](ContinueEntry e) { previewEntry = std::move(e); });
  ASSERT_TRUE(placedEntry && previewEntry);
  EXPECT_FALSE(placedEntry->connected);
  EXPECT_TRUE(placedEntry->items.empty());
  EXPECT_TRUE(previewEntry->connected);
  EXPECT_FALSE(previewEntry->items.empty());

  ContinueProvider().getTimeline(preview_, [](widgetkit::Timeline<ContinueEntry> timeline) {
    EXPECT_FALSE(timeline.entries.front().connected);  // timelines never use the sample
  });
}

TEST_F(ContinueProviderTest, PlaceholderShowsTheSampleWithoutReadingFiles) {
  // A file holding only a version is written, so samples in the result show the placeholder did
  // not read it.
  writeShared("snapshot.json", json{{"v", 1}}.dump());
  const ContinueEntry e = ContinueProvider().placeholder(placed_);
  EXPECT_EQ(e.date, kNow);
  EXPECT_TRUE(e.connected);
  EXPECT_FALSE(e.items.empty());
  // Checks only the upper bound kMaxItems, not an exact count of sample items.
  EXPECT_LE(e.items.size(), ContinueEntry::kMaxItems);
}

}  // namespace
}  // namespace velloquin::continue_
