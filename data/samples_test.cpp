/*
 * Checks the built-in sample snapshot against fixed moments: which local days its dates fall on,
 * which fixed spans its timestamps lie before now, and the shape of every list, down to absent
 * versus empty fields. Each fixture pins a time zone through CalendarInZone and only then builds
 * the sample, because the sample reads its days through the shared calendar. The late-Friday suite
 * runs the same checks in Berlin and in New York.
 */
#include "data/samples.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "data/testing/calendar_in_zone.hpp"
#include "platform/foundation/time_zone.hpp"

namespace velloquin {
namespace {

using foundation::Date;
using ::testing::ElementsAre;

// The same local moment, Friday 7 March 2025 at 23:30, in zones on both sides of UTC.
struct LateFriday {
  const char* zone;
  // Seconds since 1970 at which the clock in `zone` reads Friday 23:30.
  double secondsSince1970;
};

class SampleAtLateFriday : public ::testing::TestWithParam<LateFriday> {
 protected:
  void SetUp() override {
    // The zone is pinned before the snapshot is made two lines on, so the sample counts its days
    // in that zone.
    zone.emplace(GetParam().zone);
    now = Date{GetParam().secondsSince1970};
    sample = Samples::snapshot(now);
  }
  std::optional<testing::CalendarInZone> zone;
  Date now;
  Snapshot sample;
};

TEST_P(SampleAtLateFriday, DaysCountFromTheLocalDayOfNow) {
  std::vector<std::string> taskDues;
  for (const auto& t : *sample.tasks) taskDues.push_back(t.due.value_or("-"));
  // At 23:30 the local day is still the 7th, while in New York the UTC day is already the 8th.
  // Counting from UTC would move each date here by one day. The order follows the sample's task
  // list, so the done task s-t6 comes last with today's date.
  EXPECT_THAT(taskDues,
              ElementsAre("2025-03-06", "2025-03-07", "2025-03-07", "2025-03-09", "2025-03-11", "2025-03-07"));

  std::vector<std::string> eventSpans;
  for (const auto& e : *sample.events) eventSpans.push_back(e.start + " " + e.end.value_or("-"));
  // Timed events carry a clock time after the T. All-day spans are plain days, and s-e4 ends the
  // day after it begins.
  EXPECT_THAT(eventSpans, ElementsAre("2025-03-07T10:00 2025-03-07T11:30", "2025-03-07T14:15 2025-03-07T15:45",
                                      "2025-03-08T16:00 2025-03-08T18:00", "2025-03-10 2025-03-11",
                                      "2025-03-13T09:30 2025-03-13T10:00", "2025-03-19 2025-03-21"));

  const auto& projects = *sample.projects;
  EXPECT_EQ(projects[0].due, "2025-03-25");
  // Adding 41 × 86 400 seconds to 23:30 would reach 00:30 on the 18th, because the change to
  // summer time removes an hour. The expected 17th shows that days are counted in the calendar and
  // not as fixed spans.
  EXPECT_EQ(projects[1].due, "2025-04-17");  // 41 days on, across the change to summer time
  EXPECT_EQ(projects[2].due, "");
  EXPECT_EQ(projects[1].session->date, "2025-03-07");
  EXPECT_EQ((*projects[1].next)[0].due, "2025-03-13");
  EXPECT_EQ((*projects[2].next)[0].due, std::nullopt);
  EXPECT_EQ((*sample.papers)[0].due, "2025-03-25");
  EXPECT_EQ(sample.today->date, "2025-03-07");
  EXPECT_EQ(sample.today->tomorrow->date, "2025-03-08");
}

TEST_P(SampleAtLateFriday, MorningEventOfTodayLiesBeforeNow) {
  // Event s-e1 starts at 10:00 today, so at 23:30 it is already past. hasTime shows that DateKit
  // read the clock time as well as the day.
  const auto morning = DateKit::when((*sample.events)[0].start);
  ASSERT_TRUE(morning);
  EXPECT_TRUE(morning->hasTime);
  EXPECT_LT(morning->date, now);
  // From 23:30 to 16:00 on the 8th is only 16.5 hours, yet it counts as one day, because days are
  // counted by local date and not by elapsed time.
  EXPECT_EQ(DateKit::daysFromToday((*sample.events)[2].start, now), 1);
}

TEST_P(SampleAtLateFriday, TimestampsAreFixedSpansBeforeNow) {
  // Each span is a fixed number of milliseconds, so these checks hold in any zone. For example, 7
  // 200 000 is two hours, 86 400 000 is one day and 259 200 000 is three days.
  const double nowMs = now.millisecondsSince1970();
  EXPECT_EQ(sample.generatedAt, nowMs);
  EXPECT_EQ((*sample.notes)[0].updatedAt, nowMs - 7'200'000);
  EXPECT_EQ((*sample.tasks)[5].doneAt, nowMs - 3'600'000);
  EXPECT_EQ((*sample.projects)[1].updatedAt, nowMs - 86'400'000);
  EXPECT_EQ((*sample.projects)[2].updatedAt, nowMs - 259'200'000);
  const auto& cards = *sample.learn->cards;
  EXPECT_EQ(cards[0].due, nowMs - 60'000);
  EXPECT_EQ(cards[1].due, nowMs - 30'000);
  // 900 000 000 ms is 250 hours before now.
  EXPECT_EQ(cards[0].created, nowMs - 900'000'000);
  for (const auto& card : cards) EXPECT_LT(*card.due, nowMs) << card.id << " is due";
}

// Names come from the index because a test name may hold only letters, digits and underscores, and
// the zone names contain a slash.
INSTANTIATE_TEST_SUITE_P(Zones, SampleAtLateFriday,
                         ::testing::Values(LateFriday{"Europe/Berlin", 1741386600},      // 22:30 UTC
                                           LateFriday{"America/New_York", 1741408200}),  // 04:30 UTC next day
                         [](const auto& param) { return param.index == 0 ? "Berlin" : "NewYork"; });

class SampleShape : public ::testing::Test {
 protected:
  void SetUp() override { sample = Samples::snapshot(Date{1741330800}); }  // Friday 7 March 2025, 08:00 in Berlin
  // As a member it pins Berlin when the fixture is constructed, which is before SetUp builds the
  // sample.
  testing::CalendarInZone berlin{"Europe/Berlin"};
  Snapshot sample;
};

template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

TEST_F(SampleShape, EveryListInItsOrder) {
  EXPECT_EQ(sample.v, 1);
  EXPECT_EQ(sample.appVersion, std::nullopt);
  EXPECT_EQ(sample.appliedActions, std::nullopt);
  EXPECT_THAT(idsOf(*sample.notes), ElementsAre("s-n1"));
  EXPECT_THAT(idsOf(*sample.tasks), ElementsAre("s-t1", "s-t2", "s-t3", "s-t4", "s-t5", "s-t6"));
  EXPECT_THAT(idsOf(*sample.boards), ElementsAre("s-b0", "s-b1"));
  EXPECT_THAT(idsOf(*sample.projects), ElementsAre("s-b1", "s-b2", "s-b3"));
  EXPECT_THAT(idsOf(*sample.papers), ElementsAre("s-p1", "s-p2"));
  EXPECT_THAT(idsOf(*sample.events), ElementsAre("s-e1", "s-e2", "s-e3", "s-e4", "s-e5", "s-e6"));
  EXPECT_THAT(idsOf(*sample.learn->cards), ElementsAre("s-k1", "s-k2"));
  EXPECT_THAT(idsOf(*sample.quotes), ElementsAre("s-q1", "s-q2"));
  EXPECT_THAT(idsOf(*(*sample.projects)[0].next), ElementsAre("s-t1", "s-t2", "s-t4"));

  std::vector<std::string> blockKinds;
  for (const auto& b : (*sample.notes)[0].blocks->read()) blockKinds.push_back(b.kind);
  EXPECT_THAT(blockKinds, ElementsAre("h", "todo", "todo", "todo", "p", "q", "li"));
  // Each block must carry non-empty text and have neither a depth nor a number.
  for (const auto& b : (*sample.notes)[0].blocks->read()) {
    EXPECT_FALSE(b.text.value_or("").empty()) << b.kind;
    EXPECT_EQ(b.depth, std::nullopt);
    EXPECT_EQ(b.number, std::nullopt);
  }
  EXPECT_TRUE((*sample.notes)[0].blocks->read().back().text->starts_with("Literatur: "));
}

TEST_F(SampleShape, TasksAreMineAndOnlyTheListTaskIsDone) {
  for (const auto& t : *sample.tasks) {
    EXPECT_EQ(t.mine, true) << t.id;
    EXPECT_EQ(t.order, std::nullopt) << t.id;
    EXPECT_EQ(t.col, std::nullopt) << t.id;
    EXPECT_EQ(t.check, std::nullopt) << t.id;
    // Only s-t6 is done, and done and doneAt go together: no task is done without a time, and no
    // open task has one.
    EXPECT_EQ(t.done, t.id == "s-t6") << t.id;
    EXPECT_EQ(t.doneAt.has_value(), t.id == "s-t6") << t.id;
  }
  const auto& general = (*sample.tasks)[2];
  EXPECT_EQ(general.project, "");  // empty, not absent
  EXPECT_EQ(general.icon, "");
  EXPECT_EQ((*sample.projects)[0].next->at(1).title, (*sample.tasks)[1].title);

  const auto& plan = *sample.today;
  // With now at 08:00 Friday, only s-t1 (due Thursday) is in today's due list, flagged late. The
  // daysFromToday check confirms it is one day past.
  ASSERT_EQ(plan.due->size(), 1u);
  EXPECT_EQ(plan.due->front().id, "s-t1");
  EXPECT_EQ(plan.due->front().late, true);
  EXPECT_EQ(DateKit::daysFromToday((*sample.tasks)[0].due, Date{1741330800}), -1);
}

TEST_F(SampleShape, AbsentAndEmptyDiffer) {
  const auto& projects = *sample.projects;
  // Comparing against nullopt and against "" separates a field that was left out from one set to
  // empty, which a value_or check would merge.
  EXPECT_EQ(projects[0].kind, std::nullopt);
  EXPECT_EQ(projects[1].kind, "course");
  EXPECT_EQ(projects[1].progress, std::nullopt);
  EXPECT_EQ(projects[2].due, "");
  EXPECT_EQ((*sample.boards)[1].main, std::nullopt);
  EXPECT_EQ((*sample.notes)[0].folder, "");
  EXPECT_EQ((*sample.notes)[0].daily, std::nullopt);
  EXPECT_EQ((*sample.events)[2].location, std::nullopt);
  EXPECT_EQ((*sample.papers)[1].sections, std::vector<PaperSection>{});
  EXPECT_EQ((*sample.quotes)[1].comment, std::nullopt);
  const auto& cloze = (*sample.learn->cards)[1];
  EXPECT_EQ(cloze.front, std::nullopt);
  EXPECT_EQ(cloze.hard, std::nullopt);
  EXPECT_EQ(cloze.text, "Der {{Median}} ist robust gegenüber Ausreißern.");
}

TEST_F(SampleShape, IconsAreTheExactEmojiSequences) {
  // The icons are compared byte for byte, so a sequence that differs only by its variation
  // selector fails.
  EXPECT_EQ((*sample.boards)[0].icon, "\xF0\x9F\x93\x8B");                // U+1F4CB
  EXPECT_EQ((*sample.boards)[1].icon, "\xF0\x9F\x8F\x99\xEF\xB8\x8F");    // U+1F3D9 U+FE0F
  EXPECT_EQ((*sample.projects)[1].icon, "\xF0\x9F\x8E\x93");              // U+1F393
  EXPECT_EQ((*sample.projects)[2].icon, "\xF0\x9F\x93\x9A");              // U+1F4DA
  EXPECT_EQ((*sample.papers)[1].icon, (*sample.projects)[2].icon);
}

TEST_F(SampleShape, ProgressFiguresAgree) {
  const auto& paper = (*sample.papers)[0];
  std::int64_t sectionWords = 0;
  // A section without a word count adds nothing. The sum must equal the paper's own words field.
  for (const auto& s : *paper.sections) sectionWords += s.w.value_or(0);
  EXPECT_EQ(sectionWords, paper.words);
  // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place.
  EXPECT_DOUBLE_EQ(*(*sample.projects)[0].fraction(), 0.62);
  EXPECT_DOUBLE_EQ(paper.current(), 3720);
  EXPECT_DOUBLE_EQ((*sample.papers)[1].current(), 14);
  const auto& learn = *sample.learn;
  EXPECT_EQ(learn.decks->at(0).name, "Statistik II");
  EXPECT_EQ(learn.decks->at(1).due, 4);
  EXPECT_EQ(learn.maxDays, 365);
}

}  // namespace
}  // namespace velloquin
