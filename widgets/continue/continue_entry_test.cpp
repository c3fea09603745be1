/*
 * Tests ContinueEntry::make under a fixed clock, so every entry's date is known in advance.
 * Without a snapshot the entry is not connected and holds no items. With a snapshot it holds at
 * most six non-daily papers and notes, newest updatedAt first. Ties keep papers before notes and
 * then snapshot order, and undated items come last. Absent paper or note lists count as empty.
 */
#include "widgets/continue/continue_entry.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/fixed_clock.hpp"

namespace velloquin::continue_ {
namespace {

using foundation::Date;

// The clock's moment; each test expects the entry dated exactly here.
const Date kNow{1741770000};

class ContinueEntryTest : public ::testing::Test {
 protected:
  // Held for the lifetime of each test, so the entry's date can be compared with kNow.
  platform::testing::FixedClock clock{kNow};
};

// updatedAt is read as milliseconds; absent means undated.
PaperItem paper(Text id, Opt<double> updatedAt) {
  PaperItem p;
  p.id = std::move(id);
  p.updatedAt = updatedAt;
  return p;
}

// Any daily value, even an empty text, excludes the note, because make only tests its presence.
NoteItem note(Text id, Opt<double> updatedAt, Opt<Text> daily = std::nullopt) {
  NoteItem n;
  n.id = std::move(id);
  n.updatedAt = updatedAt;
  n.daily = std::move(daily);
  return n;
}

// The snapshot holds nothing but these two lists; each may be absent.
WidgetData dataWith(Opt<std::vector<PaperItem>> papers, Opt<std::vector<NoteItem>> notes) {
  Snapshot s;
  s.papers = std::move(papers);
  s.notes = std::move(notes);
  WidgetData data;
  data.snapshot = std::move(s);
  return data;
}

// Items are compared by id alone, which keeps expectations short.
std::vector<std::string> ids(const ContinueEntry& e) {
  std::vector<std::string> out;
  for (const WorkItem& item : e.items) out.push_back(item.id);
  return out;
}

TEST_F(ContinueEntryTest, WithoutSnapshotNotConnected) {
  const ContinueEntry e = ContinueEntry::make(WidgetData{});
  EXPECT_EQ(e.date, kNow);
  EXPECT_FALSE(e.connected);
  EXPECT_TRUE(e.items.empty());
}

TEST_F(ContinueEntryTest, SelectsAndOrdersNewestFirst) {
  struct Case {
    const char* name;
    Opt<std::vector<PaperItem>> papers;
    Opt<std::vector<NoteItem>> notes;
    std::vector<std::string> expected;
  };
  // For seven papers and three notes, the dates 70, 65, 60, 50, 45 and 40 give p2, n1, p6, p5, n3
  // and p4. The items dated 30, 20, 15 and 10 fall past the cut.
  const std::vector<Case> cases = {
      {"no papers, no notes", std::nullopt, std::nullopt, {}},
      {"only daily notes, even an empty one", std::nullopt,
       std::vector<NoteItem>{note("d1", 5, "2025-03-12"), note("d2", 6, "")},
       {}},
      {"seven papers and three notes: the six newest",
       std::vector<PaperItem>{paper("p1", 10), paper("p2", 70), paper("p3", 30), paper("p4", 40),
                              paper("p5", 50), paper("p6", 60), paper("p7", 20)},
       std::vector<NoteItem>{note("n1", 65), note("n2", 15), note("n3", 45)},
       {"p2", "n1", "p6", "p5", "n3", "p4"}},
      {"equal dates: papers before notes, then snapshot order",
       std::vector<PaperItem>{paper("p1", 100)},
       std::vector<NoteItem>{note("n1", 100), note("n2", 100), note("n0", 100)},
       {"p1", "n1", "n2", "n0"}},
      {"equal dates cut at six: the first six in that order",
       std::vector<PaperItem>{paper("p1", 100), paper("p2", 100), paper("p3", 100)},
       std::vector<NoteItem>{note("n1", 100), note("n2", 100), note("n3", 100), note("n4", 100), note("n5", 100)},
       {"p1", "p2", "p3", "n1", "n2", "n3"}},
      {"undated items last, in their order",
       std::vector<PaperItem>{paper("p-undated", std::nullopt), paper("p-old", 1)},
       std::vector<NoteItem>{note("n-undated", std::nullopt), note("n-new", 2),
                             note("daily", 3, "2025-03-12")},
       {"n-new", "p-old", "p-undated", "n-undated"}},
      {"dates before 1970 still come before undated items",
       std::vector<PaperItem>{paper("p-undated", std::nullopt)},
       std::vector<NoteItem>{note("n-ancient", -5e12)}, {"n-ancient", "p-undated"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ContinueEntry e = ContinueEntry::make(dataWith(c.papers, c.notes));
    // Connected whenever a snapshot exists, even one with nothing to show.
    EXPECT_TRUE(e.connected);
    EXPECT_EQ(e.date, kNow);
    EXPECT_EQ(ids(e), c.expected);
  }
}

}  // namespace
}  // namespace velloquin::continue_
