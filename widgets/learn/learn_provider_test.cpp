/*
 * Runs LearnProvider against a shared store. Each test writes snapshot.json through the fixture,
 * and a fixed clock pins the provider's current time to kNow, so timeline dates compare exactly.
 * Dates here count seconds, while due times in the written cards are in milliseconds.
 */
#include "widgets/learn/learn_provider.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "data/shared_store_fixture.hpp"
#include "platform/testing/fixed_clock.hpp"

namespace velloquin::learn {
namespace {

using foundation::Date;
using nlohmann::json;

// Wednesday 2025-03-12, 10:00 in Europe/Berlin (the tests run with TZ=Europe/Berlin).
const Date kNow{1741770000};
// Fourteen hours after kNow: the start of the following day in Berlin.
const Date kMidnight{1741820400};  // Thursday 00:00
constexpr double kMinute = 60;

class LearnProviderTest : public SharedStoreFixture {
 protected:
  platform::testing::FixedClock clock{kNow};

  /// A snapshot whose scheduled cards fall due at the given dates.
  void writeCardsDueAt(const std::vector<Date>& dueDates) {
    json cards = json::array();
    for (std::size_t i = 0; i < dueDates.size(); ++i) {
      cards.push_back({{"id", "c" + std::to_string(i)},
                       {"isNew", false},
                       {"due", dueDates[i].millisecondsSince1970()}});
    }
    writeShared("snapshot.json", json{{"v", 1}, {"learn", {{"cards", cards}}}}.dump());
  }

  static std::vector<Date> dates(const widgetkit::Timeline<LearnEntry>& timeline) {
    std::vector<Date> out;
    for (const LearnEntry& e : timeline.entries) out.push_back(e.date);
    return out;
  }

  const widgetkit::TimelineProviderContext context_ =
      widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemMedium);
};

TEST_F(LearnProviderTest, NothingWaitingGivesNowAndJustAfterMidnight) {
  writeCardsDueAt({kNow.addingSeconds(-kMinute)});
  const auto timeline = LearnProvider().timeline(LearnConfigIntent(), context_);
  EXPECT_EQ(dates(timeline), (std::vector<Date>{kNow, kMidnight.addingSeconds(1)}));
  EXPECT_EQ(timeline.policy, widgetkit::TimelineReloadPolicy::after(kNow.addingSeconds(1800)));
  EXPECT_EQ(timeline.entries.front().due, 1);
  EXPECT_TRUE(timeline.entries.front().connected);
}

// The cards are written in reverse due order, yet the entries follow due time. The midnight entry
// still counts two due, because nothing was graded.
TEST_F(LearnProviderTest, AnEntryJustAfterEachCardFallsDue) {
  const Date first = kNow.addingSeconds(5 * kMinute);
  const Date second = kNow.addingSeconds(20 * kMinute);
  writeCardsDueAt({second, first});
  const auto timeline = LearnProvider().timeline(LearnConfigIntent(), context_);
  EXPECT_EQ(dates(timeline), (std::vector<Date>{kNow, first.addingSeconds(1),
                                                second.addingSeconds(1),
                                                kMidnight.addingSeconds(1)}));
  std::vector<std::int64_t> due;
  for (const LearnEntry& e : timeline.entries) due.push_back(e.due);
  EXPECT_EQ(due, (std::vector<std::int64_t>{0, 1, 2, 2}));
}

// A due entry at midnight plus 31 seconds already lies past midnight, so no separate midnight
// entry is added.
TEST_F(LearnProviderTest, NoMidnightEntryWhenADueEntryLiesBeyondIt) {
  const Date afterMidnight = kMidnight.addingSeconds(30);
  writeCardsDueAt({afterMidnight});
  const auto timeline = LearnProvider().timeline(LearnConfigIntent(), context_);
  EXPECT_EQ(dates(timeline), (std::vector<Date>{kNow, afterMidnight.addingSeconds(1)}));
}

// Fifteen cards a minute apart give 14 entries: the one for now, twelve due entries (the last at
// 12 minutes plus a second) and the midnight entry. The last three cards wait for a reload.
TEST_F(LearnProviderTest, AtMostTwelveDueEntriesPlusMidnight) {
  std::vector<Date> dueDates;
  for (int i = 1; i <= 15; ++i) dueDates.push_back(kNow.addingSeconds(i * kMinute));
  writeCardsDueAt(dueDates);
  const auto timeline = LearnProvider().timeline(LearnConfigIntent(), context_);
  ASSERT_EQ(timeline.entries.size(), 14u);
  EXPECT_EQ(timeline.entries[12].date, kNow.addingSeconds(12 * kMinute + 1));
  EXPECT_EQ(timeline.entries[13].date, kMidnight.addingSeconds(1));
}

// No snapshot is written here, and only the preview context yields a connected entry.
TEST_F(LearnProviderTest, WithoutSnapshotNotConnectedOutsidePreviews) {
  const auto timeline = LearnProvider().timeline(LearnConfigIntent(), context_);
  EXPECT_EQ(dates(timeline), (std::vector<Date>{kNow, kMidnight.addingSeconds(1)}));
  EXPECT_FALSE(timeline.entries.front().connected);

  EXPECT_FALSE(LearnProvider().snapshot(LearnConfigIntent(), context_).connected);
  const auto preview = widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemSmall, true);
  EXPECT_TRUE(LearnProvider().snapshot(LearnConfigIntent(), preview).connected);
}

// The stored file holds no learn data, yet the placeholder has cards, because it reads the sample
// snapshot instead.
TEST_F(LearnProviderTest, PlaceholderShowsTheSampleCardsWithoutReadingFiles) {
  writeShared("snapshot.json", json{{"v", 1}}.dump());
  const LearnEntry e = LearnProvider().placeholder(context_);
  EXPECT_EQ(e.date, kNow);
  EXPECT_TRUE(e.connected);
  EXPECT_TRUE(e.hasCards);
  EXPECT_EQ(e.deck, std::nullopt);
}

}  // namespace
}  // namespace velloquin::learn
