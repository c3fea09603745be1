/*
 * Tests helpers on the decoded snapshot records: hashing TaskItem in line with its equality,
 * ProjectItem::fraction, which prefers the progress percent and otherwise uses the done and open
 * counts, and PaperItem::current, which picks the count that matches the target's unit. Records
 * come from JSON through the shared decoding fixture.
 */
#include "data/snapshot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "data/snapshot_decoding_fixture.hpp"

namespace velloquin {
namespace {

using namespace snapshot_test;

TEST(SnapshotRecords, EqualRecordsHashAlike) {
  // The first two tasks are equal. The third holds the same checks in reverse order, and the
  // fourth has no checks, so three distinct records remain.
  const Snapshot a = decoded(R"({"tasks": [{"id": "t", "check": [1, 2]}, {"id": "t", "check": [1, 2]},
                                           {"id": "t", "check": [2, 1]}, {"id": "t"}]})");
  std::unordered_set<TaskItem> set(a.tasks->begin(), a.tasks->end());
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(std::hash<TaskItem>{}(a.tasks->at(0)), std::hash<TaskItem>{}(a.tasks->at(1)));
  EXPECT_NE(a.tasks->at(0), a.tasks->at(2));
}

TEST(SnapshotRecords, FractionPrefersPercentThenCounts) {
  struct Case {
    const char* project;
    Opt<double> fraction;
  };
  // pct is divided by 100 without clamping (150 gives 1.5, -20 gives -0.2), and a pct of 0 wins
  // over done counts. Without pct, "val" is ignored and the result is done/(done+open): 3/(3+1) =
  // 0.75, or 2/2 = 1.0 when open is missing. No counts, or 0/0, give no fraction. Two maximal
  // int64 counts must still give 0.5, although their sum overflows int64.
  const Case cases[] = {
      {R"({"id": "p", "progress": {"pct": 150}})", 1.5},
      {R"({"id": "p", "progress": {"pct": -20}})", -0.2},
      {R"({"id": "p", "progress": {"pct": 0}, "done": 5})", 0.0},
      {R"({"id": "p", "progress": {"val": 3}, "done": 3, "open": 1})", 0.75},
      {R"({"id": "p", "done": 2})", 1.0},
      {R"({"id": "p"})", std::nullopt},
      {R"({"id": "p", "done": 0, "open": 0})", std::nullopt},
      {R"({"id": "p", "done": 9223372036854775807, "open": 9223372036854775807})", 0.5},
  };
  for (const Case& c : cases) {
    const Snapshot s = decoded(std::string(R"({"projects": [)") + c.project + "]}");
    ASSERT_EQ(s.projects->size(), 1u) << c.project;
    const Opt<double> fraction = s.projects->at(0).fraction();
    ASSERT_EQ(fraction.has_value(), c.fraction.has_value()) << c.project;
    if (c.fraction) {
      EXPECT_DOUBLE_EQ(*fraction, *c.fraction) << c.project;
    }
  }
}

TEST(SnapshotRecords, CurrentFollowsTheTargetUnit) {
  struct Case {
    const char* paper;
    double current;
  };
  // Units "words" and "chars" pick that count, and 0 is used when the count is missing. Any other
  // unit, including "Words" with a capital, a target without a unit, or no target at all, falls
  // back to pages, and 0 is used when pages are missing.
  const Case cases[] = {
      {R"({"words": 10, "chars": 50, "pages": 2.5, "target": {"unit": "words"}})", 10},
      {R"({"words": 10, "chars": 50, "pages": 2.5, "target": {"unit": "chars"}})", 50},
      {R"({"words": 10, "pages": 2.5, "target": {"unit": "chars"}})", 0},
      {R"({"words": 10, "pages": 2.5, "target": {"unit": "Words"}})", 2.5},
      {R"({"words": 10, "pages": 2.5, "target": {"value": 3}})", 2.5},
      {R"({"words": 10, "pages": 2.5})", 2.5},
      {R"({"words": 10})", 0},
  };
  for (const Case& c : cases) {
    std::string paper = c.paper;
    // The id is inserted right after the opening brace so that each paper survives decoding.
    paper.insert(1, R"("id": "a", )");
    const Snapshot s = decoded(R"({"papers": [)" + paper + "]}");
    ASSERT_EQ(s.papers->size(), 1u) << paper;
    EXPECT_DOUBLE_EQ(s.papers->at(0).current(), c.current) << paper;
  }
}

}  // namespace
}  // namespace velloquin
