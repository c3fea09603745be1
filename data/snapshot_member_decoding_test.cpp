/*
 * Pins how decodeSnapshot tolerates faulty input. A member of the wrong type becomes absent, a
 * list keeps its good elements and drops the bad ones, a record with any bad field is dropped
 * whole, a fault anywhere in "today" drops only "today", and "learn" is read member by member. Two
 * further tests check that each field comes from its own key and that threads decoding at the same
 * time get their own results. In the case tables, an Ids of std::nullopt means the member is
 * absent, while an empty vector means a list that decoded but kept nothing.
 */
#include "data/snapshot_decoding.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "data/snapshot_decoding_fixture.hpp"

namespace velloquin {
namespace {

using namespace snapshot_test;

// The list survives its non-text elements: 5 and null are dropped, and "a" and "b" keep their
// order.
TEST(SnapshotDecoding, AppliedActionsKeepOnlyTexts) {
  EXPECT_EQ(decoded(R"({"appliedActions": ["a", 5, null, "b"]})").appliedActions,
            (std::vector<std::string>{"a", "b"}));
  // A text where a list belongs makes the member absent, not a one-element list.
  EXPECT_FALSE(decoded(R"({"appliedActions": "a"})").appliedActions);
}

TEST(SnapshotDecoding, TaskListDropsOnlyTheBadElements) {
  struct Case {
    const char* tasks;
    Ids ids;
  };
  // The first three cases are not arrays, so "tasks" is absent. An array whose elements all fail
  // gives an empty list. A task is dropped when its id is not a text, when "done" is not a boolean
  // (1 and "true" both fail), when "prio" has a fraction (2.5 fails, 2.0 passes), when "check"
  // holds null or a fraction, or when "title" is not a text. A null "check", unknown keys and
  // duplicate ids are all kept.
  const Case cases[] = {
      {R"({"id": "a"})", std::nullopt},
      {R"("a")", std::nullopt},
      {"null", std::nullopt},
      {"[]", std::vector<std::string>{}},
      {R"([{"title": "no id"}])", std::vector<std::string>{}},
      {R"([null, 3, "a", []])", std::vector<std::string>{}},
      {R"([{"id": 5}, {"id": "a"}, {"id": "b"}])", std::vector<std::string>{"a", "b"}},
      {R"([{"id": null}, {"id": "a"}])", std::vector<std::string>{"a"}},
      {R"([{"id": "a", "done": 1}, {"id": "b", "done": "true"}, {"id": "c", "done": false}])",
       std::vector<std::string>{"c"}},
      {R"([{"id": "a", "prio": 2.5}, {"id": "b", "prio": 2.0}])", std::vector<std::string>{"b"}},
      {R"([{"id": "a", "check": [1, null]}, {"id": "b", "check": null}])",
       std::vector<std::string>{"b"}},
      {R"([{"id": "a", "check": [1, 2.5]}, {"id": "b", "check": [1, 2]}])",
       std::vector<std::string>{"b"}},
      {R"([{"id": "a", "title": 7}, {"id": "b", "whatever": {"deep": [null]}}])",
       std::vector<std::string>{"b"}},
      {R"([{"id": "same", "title": "1"}, {"id": "same", "title": "2"}])",
       std::vector<std::string>{"same", "same"}},
  };
  for (const Case& c : cases) {
    // Each case sits beside "v": 1, so a bad "tasks" member is also checked not to disturb its
    // sibling.
    const std::string json = std::string(R"({"v": 1, "tasks": )") + c.tasks + "}";
    const Snapshot s = decoded(json);
    EXPECT_EQ(idsOf(s.tasks), c.ids) << json;
    EXPECT_EQ(s.v, 1) << json;
  }
  // 2.0 is read as the integer 2, and a null "check" is read as absent rather than as an empty
  // list.
  const Snapshot s = decoded(R"({"tasks": [{"id": "a", "prio": 2.0, "check": null}]})");
  EXPECT_EQ(s.tasks->at(0).prio, 2);
  EXPECT_FALSE(s.tasks->at(0).check);
  // Duplicate ids stay in document order, each with its own fields.
  EXPECT_EQ(decoded(R"({"tasks": [{"id": "same", "title": "1"}, {"id": "same", "title": "2"}]})")
                .tasks->at(1)
                .title,
            "2");
}

TEST(SnapshotDecoding, NestedRecordsAreStrict) {
  struct Case {
    const char* json;
    Ids notes, projects, papers, events;
  };
  const std::vector<std::string> none;
  // n1 is dropped because one block lacks "k". p1 is dropped for a session holding only a time,
  // while p2's null session is allowed. p3 has a fractional pct, p4 a next entry with a numeric
  // id, a a target value that is a text, b a section title that is a number, e1 no start, and e3
  // an allDay that is a text. p5 shows that a progress with only a unit passes.
  const Case cases[] = {
      {R"({"notes": [{"id": "n1", "blocks": [{"k": "h"}, {"x": "no kind"}]}, {"id": "n2"}]})",
       std::vector<std::string>{"n2"}, std::nullopt, std::nullopt, std::nullopt},
      {R"({"projects": [{"id": "p1", "session": {"time": "14:15"}}, {"id": "p2", "session": null},
                        {"id": "p3", "progress": {"pct": 1.5}}, {"id": "p4", "next": [{"id": 1}]},
                        {"id": "p5", "next": [{"id": "t"}], "progress": {"unit": "words"}}]})",
       std::nullopt, std::vector<std::string>{"p2", "p5"}, std::nullopt, std::nullopt},
      {R"({"papers": [{"id": "a", "target": {"value": "x"}}, {"id": "b", "sections": [{"t": 1}]},
                      {"id": "c", "sections": [{"t": "Intro", "w": 10}]}]})",
       std::nullopt, std::nullopt, std::vector<std::string>{"c"}, std::nullopt},
      {R"({"events": [{"id": "e1"}, {"id": "e2", "start": "2024-05-01"},
                      {"id": "e3", "start": "2024-05-01", "allDay": "yes"}]})",
       std::nullopt, std::nullopt, std::nullopt, std::vector<std::string>{"e2"}},
  };
  // The members a case does not set must stay absent, so a fault in one list cannot reach another
  // list.
  for (const Case& c : cases) {
    const Snapshot s = decoded(c.json);
    EXPECT_EQ(idsOf(s.notes), c.notes) << c.json;
    EXPECT_EQ(idsOf(s.projects), c.projects) << c.json;
    EXPECT_EQ(idsOf(s.papers), c.papers) << c.json;
    EXPECT_EQ(idsOf(s.events), c.events) << c.json;
  }
  // A null session decodes as an absent session, not as a dropped project.
  EXPECT_FALSE(decoded(R"({"projects": [{"id": "p2", "session": null}]})").projects->at(0).session);
}

TEST(SnapshotDecoding, AnyFaultInsideTodayDropsOnlyToday) {
  // Each case has one fault: a numeric time, a fractional "free", an "off" that is not a boolean,
  // a due entry without an id, a null due entry, a tomorrow slot whose end is a boolean, a
  // tomorrow that is an array, or a "today" that is an array.
  const char* const broken[] = {
      R"({"items": [{"t": 900}]})",
      R"({"free": 12.5})",
      R"({"off": 0})",
      R"({"due": [{"title": "no id"}]})",
      R"({"due": [null]})",
      R"({"tomorrow": {"items": [{"e": false}]}})",
      R"({"tomorrow": []})",
      R"([])",
  };
  for (const char* today : broken) {
    // Each broken "today" sits beside valid tasks and events, which must come through unchanged.
    const std::string json = std::string(R"({"tasks": [{"id": "a"}], "events": [{"id": "e",
        "start": "2024-01-01"}], "today": )") + today + "}";
    const Snapshot s = decoded(json);
    EXPECT_FALSE(s.today.has_value()) << today;
    EXPECT_EQ(idsOf(s.tasks), (std::vector<std::string>{"a"})) << today;
    EXPECT_EQ(idsOf(s.events), (std::vector<std::string>{"e"})) << today;
  }
  // In a valid plan, "due" inside "tomorrow" is ignored rather than faulted, since tomorrow has no
  // such member.
  const Snapshot s = decoded(R"({"today": {"date": "2024-05-01", "free": 300, "items":
      [{"t": "09:00", "e": "10:00", "title": "Lesen", "kind": "plan"}], "tomorrow":
      {"off": true, "due": "ignored: tomorrow has no due"}}})");
  ASSERT_TRUE(s.today.has_value());
  EXPECT_EQ(s.today->items->at(0).kind, "plan");
  EXPECT_EQ(s.today->tomorrow->off, true);
}

TEST(SnapshotDecoding, LearnIsReadMemberByMember) {
  // Unlike the list members, "learn" must be an object; an array or a text leaves it absent.
  EXPECT_FALSE(decoded(R"({"learn": [{"newRoom": 3}]})").learn);
  EXPECT_FALSE(decoded(R"({"learn": "cards"})").learn);

  // newRoom (a text), streak (a fraction) and decks (an object) each become absent on their own
  // while factor keeps 1.5. c2 (fractional srs r), c3 (isNew as a text) and the card without an id
  // are dropped, leaving c1 and c4.
  const Snapshot s = decoded(R"({"learn": {"newRoom": "twelve", "factor": 1.5, "streak": 2.5,
      "decks": {"name": "not a list"},
      "cards": [{"id": "c1", "srs": {"i": 3, "r": 1}}, {"id": "c2", "srs": {"r": 1.5}},
                {"id": "c3", "isNew": "yes"}, {"front": "no id"}, {"id": "c4"}]}})");
  ASSERT_TRUE(s.learn.has_value());
  EXPECT_FALSE(s.learn->newRoom);
  EXPECT_EQ(s.learn->factor, 1.5);
  EXPECT_FALSE(s.learn->streak);
  EXPECT_FALSE(s.learn->decks);
  EXPECT_EQ(idsOf(s.learn->cards), (std::vector<std::string>{"c1", "c4"}));
  // The integer 3 in srs "i" is read into a double as 3.0.
  EXPECT_EQ(s.learn->cards->at(0).srs->i, 3.0);
}

TEST(SnapshotDecoding, EveryMemberComesFromItsOwnKey) {
  // Nearly every field has a value that no other field of the same type shares, so reading one key
  // into another member would fail the comparisons below.
  const Snapshot s = decoded(R"({
    "v": 1, "generatedAt": 1700000000000, "appVersion": "2.0",
    "notes": [{"id": "n", "title": "T", "type": "note", "folder": "F", "pinned": true,
      "daily": "2024-05-01", "icon": "📝", "updatedAt": 1.5,
      "blocks": [{"k": "todo", "x": "X", "l": 2, "d": 3, "c": true, "i": 4, "n": 5}]}],
    "tasks": [{"id": "t", "title": "T", "boardId": "b", "project": "P", "icon": "I", "done": true,
      "due": "2024-05-02", "prio": 1, "doneAt": 2.5, "order": 3.5, "col": "C", "check": [1, 3],
      "mine": false}],
    "boards": [{"id": "b", "title": "Allgemein", "icon": "I", "main": true}],
    "projects": [{"id": "p", "title": "T", "icon": "I", "color": "#ff0000", "kind": "course",
      "due": "2024-06-01", "progress": {"pct": 40, "val": 4, "target": 10, "unit": "words"},
      "open": 1, "done": 2, "overdue": 3, "soon": 4, "total": 5,
      "next": [{"id": "t", "title": "N", "due": "2024-05-03"}],
      "session": {"date": "2024-05-04", "time": "14:15", "topic": "S", "no": "3", "room": "R"},
      "papers": 6, "updatedAt": 7}],
    "papers": [{"id": "a", "title": "T", "projectId": "p", "project": "P", "icon": "I",
      "due": "2024-07-01", "words": 100, "chars": 600, "pages": 1.5,
      "target": {"value": 200, "unit": "words"}, "pct": 50, "updatedAt": 8,
      "sections": [{"t": "Intro", "w": 100}]}],
    "events": [{"id": "e", "ref": "r", "kind": "session", "title": "T", "start": "2024-05-01T10:00",
      "end": "2024-05-01T11:00", "allDay": false, "color": "00ff00", "location": "L"}],
    "learn": {"newPerDay": 20, "newRoom": 12, "factor": 1.1, "maxDays": 200, "reviewedToday": 3,
      "streak": 4, "total": 5, "decks": [{"name": "D", "total": 5, "due": 1, "fresh": 2}],
      "cards": [{"id": "c", "deck": "D", "type": "cloze", "front": "F", "back": "B", "text": "X",
        "cite": "C", "due": 9, "isNew": true, "created": 10, "hard": false, "ai": true,
        "srs": {"i": 1.5, "e": 2.5, "r": 2, "l": 1}}]},
    "today": {"date": "2024-05-01", "free": 120, "total": 480, "off": false, "from": "09:00",
      "to": "17:00", "items": [{"t": "09:00", "e": "10:00", "title": "T", "kind": "ext"}],
      "due": [{"id": "t", "title": "T", "late": true}],
      "tomorrow": {"date": "2024-05-02", "free": 60, "total": 480, "off": true, "from": "08:00",
        "to": "16:00", "items": []}},
    "quotes": [{"id": "q", "docId": "d", "text": "X", "cite": "C", "src": "S", "color": "ffff00",
      "comment": "M"}]
  })");

  EXPECT_EQ(s.v, 1);
  EXPECT_EQ(s.generatedAt, 1700000000000.0);
  EXPECT_EQ(s.appVersion, "2.0");
  // The braced values follow each struct's member order, so these comparisons fix the order of the
  // fields as well as their values.
  EXPECT_EQ(s.notes->at(0), (NoteItem{"n", "T", "note", "F", true, "2024-05-01", "📝", 1.5,
                                      std::vector<NoteBlock>{{"todo", "X", 2, 3, true, 4, 5}}}));
  EXPECT_EQ(s.tasks->at(0), (TaskItem{"t", "T", "b", "P", "I", true, "2024-05-02", 1, 2.5, 3.5,
                                      "C", std::vector<std::int64_t>{1, 3}, false}));
  EXPECT_EQ(s.boards->at(0), (BoardRef{"b", "Allgemein", "I", true}));
  EXPECT_EQ(s.projects->at(0),
            (ProjectItem{"p", "T", "I", "#ff0000", "course", "2024-06-01",
                         ProgressInfo{40, 4.0, 10.0, "words"}, 1, 2, 3, 4, 5,
                         std::vector<TaskBrief>{{"t", "N", "2024-05-03"}},
                         SessionBrief{"2024-05-04", "14:15", "S", "3", "R"}, 6, 7.0}));
  EXPECT_EQ(s.papers->at(0),
            (PaperItem{"a", "T", "p", "P", "I", "2024-07-01", 100, 600, 1.5,
                       PaperTarget{200.0, "words"}, 50, 8.0,
                       std::vector<PaperSection>{{"Intro", 100}}}));
  EXPECT_EQ(s.events->at(0), (EventItem{"e", "r", "session", "T", "2024-05-01T10:00",
                                        "2024-05-01T11:00", false, "00ff00", "L"}));
  EXPECT_EQ(*s.learn,
            (LearnData{20, 12, 1.1, 200.0, 3, 4, 5, std::vector<DeckInfo>{{"D", 5, 1, 2}},
                       std::vector<CardItem>{{"c", "D", "cloze", "F", "B", "X", "C", 9.0, true,
                                              10.0, false, true, CardSRS{1.5, 2.5, 2, 1}}}}));
  EXPECT_EQ(*s.today,
            (DayPlan{"2024-05-01", 120, 480, false, "09:00", "17:00",
                     std::vector<PlanSlot>{{"09:00", "10:00", "T", "ext"}},
                     std::vector<DueBrief>{{"t", "T", true}},
                     DayBrief{"2024-05-02", 60, 480, true, "08:00", "16:00",
                                 std::vector<PlanSlot>{}}}));
  EXPECT_EQ(s.quotes->at(0), (QuoteItem{"q", "d", "X", "C", "S", "ffff00", "M"}));
}

// Six threads each decode their own document 200 times at the same moment. Any result that differs
// from that thread's own document is counted.
TEST(SnapshotDecoding, ThreadsDecodingAtOnceEachGetTheirOwnResult) {
  // Each thread reads with its own parser; a shared one would mix the documents up.
  const auto document = [](int n) {
    std::string tasks;
    // Thread n's document has n*7+1 tasks, t<n>-0 up to t<n>-<n*7>; for n = 2 that is 15 tasks,
    // the last one being t2-14.
    for (int i = 0; i <= n * 7; ++i) {
      tasks += std::string(i > 0 ? ", " : "") + R"({"id": "t)" + std::to_string(n) + "-" + std::to_string(i) +
               R"(", "title": "Aufgabe \u00e4 )" + std::to_string(i) + R"(", "prio": )" + std::to_string(i % 4) + "}";
    }
    return R"({"v": )" + std::to_string(n) + R"(, "tasks": [)" + tasks + R"(], "learn": {"streak": )" +
           std::to_string(n) + "}}";
  };
  constexpr int kThreads = 6;
  std::vector<std::thread> threads;
  // Each thread writes only to its own element, so the threads never write to the same counter.
  std::vector<int> wrong(kThreads, 0);
  for (int n = 0; n < kThreads; ++n) {
    threads.emplace_back([&, n] {
      // Odd threads append " x" after the document, which must make the whole decode fail rather
      // than return a partial result.
      const std::string bytes = n % 2 == 0 ? document(n) : document(n) + " x";
      for (int round = 0; round < 200; ++round) {
        const auto s = decodeSnapshot(bytes);
        // Even threads must see their own v, task count, last id, title and streak; odd threads
        // must see no snapshot at all.
        const bool right = n % 2 == 0
                               ? s && s->v == n && s->tasks && s->tasks->size() == static_cast<std::size_t>(n * 7 + 1) &&
                                     s->tasks->back().id == "t" + std::to_string(n) + "-" + std::to_string(n * 7) &&
                                     s->tasks->back().title == "Aufgabe \u00e4 " + std::to_string(n * 7) &&
                                     s->learn && s->learn->streak == n
                               : !s;
        if (!right) ++wrong[n];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace velloquin
