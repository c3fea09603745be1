/*
 * Tests the reload date of each policy, the stable date ordering in AnyTimeline, which entry shows
 * at a moment, strict next-entry dates, empty timelines and typed access to entries.
 */
#include "platform/widgetkit/timeline.hpp"

#include <gtest/gtest.h>

namespace widgetkit {
namespace {

using foundation::Date;

// A minimal entry: a date to satisfy the TimelineEntry concept, plus a tag that tells entries
// apart after sorting.
struct TickEntry {
  Date date;
  int tag = 0;
};

TEST(TimelineReloadPolicy, ReloadDateByPolicy) {
  const std::vector<Date> unordered{Date{300}, Date{900}, Date{600}};
  // atEnd picks 900 even though it is listed second, so the policy must not assume sorted input.
  EXPECT_EQ(TimelineReloadPolicy::atEnd().reloadDate(unordered), Date{900});
  EXPECT_EQ(TimelineReloadPolicy::atEnd().reloadDate({}), std::nullopt);
  // An explicit date wins even when it lies before the last entry.
  EXPECT_EQ(TimelineReloadPolicy::after(Date{450}).reloadDate(unordered), Date{450});
  EXPECT_EQ(TimelineReloadPolicy::after(Date{450}).reloadDate({}), Date{450});
  EXPECT_EQ(TimelineReloadPolicy::never().reloadDate(unordered), std::nullopt);

  EXPECT_EQ(TimelineReloadPolicy::after(Date{1}).kind(), TimelineReloadPolicy::Kind::after);
  EXPECT_EQ(TimelineReloadPolicy::never().date(), std::nullopt);
  // Policies compare by kind and date, so two after policies with different dates are unequal.
  EXPECT_NE(TimelineReloadPolicy::after(Date{1}), TimelineReloadPolicy::after(Date{2}));
}

// Entries given out of order, two of them sharing a date.
class TimelineOrder : public testing::Test {
 protected:
  // Tags 3 and 4 share date 300, so their order after sorting shows whether the sort is stable.
  AnyTimeline timeline{Timeline<TickEntry>{{{Date{600}, 1}, {Date{0}, 2}, {Date{300}, 3}, {Date{300}, 4}},
                                           TimelineReloadPolicy::atEnd()}};

  int tagAt(double seconds) const { return timeline.entry(Date{seconds})->as<TickEntry>()->tag; }
};

TEST_F(TimelineOrder, EntriesAreKeptByDateStably) {
  std::vector<int> tags;
  for (const auto& e : timeline.entries()) tags.push_back(e.as<TickEntry>()->tag);
  // Sorting the dates 0, 300, 300, 600 gives tags 2, 3, 4, 1, and atEnd's reload date is the last
  // of them, 600.
  EXPECT_EQ(tags, (std::vector<int>{2, 3, 4, 1}));
  EXPECT_EQ(timeline.reloadDate(), Date{600});
}

TEST_F(TimelineOrder, EntryShownAtEachMoment) {
  EXPECT_EQ(tagAt(-50), 2);   // before the first: the first
  EXPECT_EQ(tagAt(0), 2);     // at an entry's date: that entry
  EXPECT_EQ(tagAt(299), 2);
  EXPECT_EQ(tagAt(300), 4);   // a shared date: the last given
  EXPECT_EQ(tagAt(599.5), 4);
  EXPECT_EQ(tagAt(10'000), 1);  // past the last: the last
}

TEST_F(TimelineOrder, NextEntryDateIsStrictlyLater) {
  // At the last date, 600, no later entry is left, so nextEntryDate gives nothing there.
  EXPECT_EQ(timeline.nextEntryDate(Date{-1}), Date{0});
  EXPECT_EQ(timeline.nextEntryDate(Date{0}), Date{300});
  EXPECT_EQ(timeline.nextEntryDate(Date{300}), Date{600});
  EXPECT_EQ(timeline.nextEntryDate(Date{600}), std::nullopt);
}

TEST(AnyTimeline, EmptyTimelineShowsNothing) {
  AnyTimeline empty{Timeline<TickEntry>{{}, TimelineReloadPolicy::never()}};
  EXPECT_EQ(empty.entry(Date{0}), nullptr);
  EXPECT_EQ(empty.nextEntryDate(Date{0}), std::nullopt);
  EXPECT_EQ(empty.reloadDate(), std::nullopt);
}

TEST(AnyTimelineEntry, KnowsItsOwnTypeOnly) {
  AnyTimelineEntry entry{TickEntry{Date{42}, 7}};
  EXPECT_EQ(entry.date(), Date{42});
  ASSERT_NE(entry.as<TickEntry>(), nullptr);
  EXPECT_EQ(entry.as<TickEntry>()->tag, 7);
  // as<int> on a TickEntry yields nullptr because the held shared_ptr type does not match.
  EXPECT_EQ(entry.as<int>(), nullptr);
}

}  // namespace
}  // namespace widgetkit
