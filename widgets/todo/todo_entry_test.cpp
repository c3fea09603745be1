#include "widgets/todo/todo_entry.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::todo {
namespace {

using Ids = std::vector<std::string>;

// Sets only id, due text and priority; every other field keeps `TaskItem`'s default.
TaskItem task(std::string id, std::optional<std::string> due = std::nullopt,
              std::optional<std::int64_t> prio = std::nullopt) {
  TaskItem t;
  t.id = std::move(id);
  t.due = std::move(due);
  t.prio = prio;
  return t;
}

Ids ids(const std::vector<TaskItem>& tasks) {
  Ids result;
  for (const TaskItem& t : tasks) result.push_back(t.id);
  return result;
}

// Reads each id through the task that the `TickedTask` wraps.
Ids ids(const std::vector<TickedTask>& tasks) {
  Ids result;
  for (const TickedTask& t : tasks) result.push_back(t->id);
  return result;
}

// `showDone` defaults to true, so the done list is built unless a case turns it off.
TodoConfigIntent config(TodoFilter filter, std::optional<BoardEntity> board = std::nullopt,
                        bool showDone = true) {
  TodoConfigIntent c;
  c.filter = filter;
  c.board = std::move(board);
  c.showDone = showDone;
  return c;
}

// Wraps the tasks in a snapshot alongside the given local state.
WidgetData withTasks(std::vector<TaskItem> tasks, LocalState state = {}) {
  Snapshot snapshot;
  snapshot.tasks = std::move(tasks);
  return WidgetData{std::move(snapshot), std::move(state), false};
}

TEST(TodoOrder, SortsByDueTextThenPriorityThenBoardOrder) {
  auto ordered = [](TaskItem t, double order) {
    t.order = order;
    return t;
  };
  // Listed in the expected order; sorted from reversed input.
  const std::vector<TaskItem> expected = {
      task("day", "2025-03-01"),
      task("morning", "2025-03-01T09:00"),
      task("afternoon-p1", "2025-03-01T14:30", 1),
      task("afternoon-p3", "2025-03-01T14:30", 3),
      task("afternoon-p0", "2025-03-01T14:30", 0),
      ordered(task("afternoon-none-1", "2025-03-01T14:30"), 1),
      ordered(task("afternoon-none-2", "2025-03-01T14:30"), 2.5),
      task("next-day", "2025-03-02"),
      task("no-due-p2", std::nullopt, 2),
      ordered(task("no-due-negative-order"), -1),
      task("no-due"),
      ordered(task("empty-due", ""), 0.5),
      // Unreadable texts still sort as texts, here after the undated key "9999".
      task("unreadable", "bald"),
  };
  // Reversed input makes the sort move every row, so the result can only match if `order`
  // separates each neighbouring pair.
  std::vector<TaskItem> sorted(expected.rbegin(), expected.rend());
  std::stable_sort(sorted.begin(), sorted.end(), &TodoEntry::order);
  // For example, `afternoon-p0` and `afternoon-none-1` both rank 9, so board order 0 before 1
  // decides. `no-due-p2` leads the undated rows with rank 2, and "bald" follows "9999" because 'b'
  // sorts after '9'.
  EXPECT_EQ(ids(sorted), ids(expected));

  // Complete ties are neither before nor after each other: the stable sort keeps them.
  EXPECT_FALSE(TodoEntry::order(task("a"), task("b")));
  EXPECT_FALSE(TodoEntry::order(task("b"), task("a")));
  // An empty due text takes the undated key, so it ties with a missing one.
  EXPECT_FALSE(TodoEntry::order(task("a", ""), task("b")));
}

// One filter's expected open ids in display order, and its expected next task.
struct FilterCase {
  const char* name;
  TodoFilter filter;
  Ids open;
  std::optional<std::string> next;
};

TEST(TodoEntryMake, FiltersOpenTasksAndFindsTheNextWhenNothingIsSelected) {
  // Entry day: Saturday 1 March 2025.
  const std::vector<TaskItem> tasks = {
      task("tomorrow", "2025-03-02"),
      task("overdue", "2025-02-27", 2),
      task("today-time", "2025-03-01T14:00", 1),
      task("today", "2025-03-01"),
      task("in-seven", "2025-03-08"),
      task("in-eight", "2025-03-09", 1),
      task("undated", std::nullopt, 1),
      task("unreadable", "demnächst"),
  };
  // Distances from 1 March: overdue -2, today and today-time 0, tomorrow 1, in-seven 7 and
  // in-eight 8; undated has none.
  const FilterCase cases[] = {
      {"heute: overdue and today", TodoFilter::heute, {"overdue", "today", "today-time"},
       std::nullopt},
      {"woche: up to seven days ahead", TodoFilter::woche,
       {"overdue", "today", "today-time", "tomorrow", "in-seven"}, std::nullopt},
      {"alle: everything, undated after dated", TodoFilter::alle,
       {"overdue", "today", "today-time", "tomorrow", "in-seven", "in-eight", "undated",
        "unreadable"},
       std::nullopt},
      {"wichtig: priority 1 whatever the day", TodoFilter::wichtig,
       {"today-time", "in-eight", "undated"}, std::nullopt},
  };
  const auto now = berlin("2025-03-01T10:00");
  for (const FilterCase& c : cases) {
    const TodoEntry entry = TodoEntry::make(withTasks(tasks), config(c.filter), now);
    EXPECT_EQ(ids(entry.open), c.open) << c.name;
    // Only `overdue` is before the day, and the count ignores the filter, so it is 1 even under
    // `wichtig`.
    EXPECT_EQ(entry.overdue, 1) << c.name;
    // Every filter here passes at least one task, so `next` stays empty.
    EXPECT_FALSE(entry.next.has_value()) << c.name;
    EXPECT_EQ(entry.filter, c.filter) << c.name;
    EXPECT_EQ(entry.date, now) << c.name;
    EXPECT_TRUE(entry.connected) << c.name;
  }

  // Nothing due yet: the next task is the first by sort key among those after today.
  const std::vector<TaskItem> later = {task("in-eight", "2025-03-09", 1),
                                       task("tomorrow-p3", "2025-03-02", 3),
                                       task("tomorrow-p1", "2025-03-02", 1), task("undated")};
  // No task passes `heute`. Both tomorrow tasks tie on their due text, so priority 1 beats 3, and
  // `undated` is never a candidate.
  EXPECT_EQ(TodoEntry::make(withTasks(later), config(TodoFilter::heute), now).next->item->id,
            "tomorrow-p1");
  // Under wichtig the next task ignores priority.
  const std::vector<TaskItem> unimportant = {task("in-three", "2025-03-04", 3),
                                             task("today", "2025-03-01", 2)};
  const TodoEntry wichtig =
      TodoEntry::make(withTasks(unimportant), config(TodoFilter::wichtig), now);
  EXPECT_TRUE(wichtig.open.empty());
  // `in-three` fails `wichtig` with priority 3 yet becomes next, while `today`, at distance 0, is
  // not after the entry's day.
  EXPECT_EQ(wichtig.next->item->id, "in-three");
  // Nothing later at all: no next task.
  EXPECT_FALSE(TodoEntry::make(withTasks({task("undated")}), config(TodoFilter::heute), now)
                   .next.has_value());
}

// The cases straddle midnight and the night of 30 March 2025, when Berlin moves to summer time;
// distances must count calendar days.
TEST(TodoEntryMake, DayDistancesFollowTheCalendarDayAcrossMidnightAndClockChanges) {
  const std::vector<TaskItem> tasks = {task("sat", "2025-03-29"), task("sun", "2025-03-30"),
                                       task("mon", "2025-03-31")};
  const struct {
    const char* now;
    Ids heute;
    std::int64_t overdue;
  } cases[] = {
      {"2025-03-29T23:59:59", {"sat"}, 0},
      {"2025-03-30T00:00:01", {"sat", "sun"}, 1},
      {"2025-03-30T23:30", {"sat", "sun"}, 1},
      {"2025-03-31T00:00:01", {"sat", "sun", "mon"}, 2},
  };
  // Each day joins `heute` as it arrives, and past days move into `overdue`: just after midnight
  // on the 31st, sat and sun are both overdue.
  for (const auto& c : cases) {
    const TodoEntry entry = TodoEntry::make(withTasks(tasks), config(TodoFilter::heute), berlin(c.now));
    EXPECT_EQ(ids(entry.open), c.heute) << c.now;
    EXPECT_EQ(entry.overdue, c.overdue) << c.now;
  }
}

TEST(TodoEntryMake, SelectsByBoardAndMineOnly) {
  // Sets board id and mine flag on a task; an unset mine flag counts as mine.
  auto on = [](TaskItem t, std::optional<std::string> board, std::optional<bool> mine) {
    t.boardId = std::move(board);
    t.mine = mine;
    return t;
  };
  const std::vector<TaskItem> tasks = {
      on(task("uni", "2025-02-01"), "b-uni", std::nullopt),
      on(task("uni-theirs", "2025-02-01"), "b-uni", false),
      on(task("uni-mine", "2025-03-02"), "b-uni", true),
      on(task("home", "2025-02-01"), "b-home", std::nullopt),
      on(task("loose", "2025-02-01"), std::nullopt, std::nullopt),
  };
  const auto now = berlin("2025-03-01T10:00");

  const TodoEntry all = TodoEntry::make(withTasks(tasks), config(TodoFilter::alle), now);
  // `uni-theirs` is dropped for its false mine flag. The three tasks due 1 February tie on every
  // key and keep snapshot order, ahead of `uni-mine` due 2 March.
  EXPECT_EQ(ids(all.open), (Ids{"uni", "home", "loose", "uni-mine"}));
  // uni, home and loose are before the entry's day; uni-mine is not.
  EXPECT_EQ(all.overdue, 3);

  const BoardEntity uni{"b-uni", "Uni", "🎓"};
  const TodoEntry board = TodoEntry::make(withTasks(tasks), config(TodoFilter::alle, uni), now);
  // `loose` has no board id, so it is left out once a board is chosen.
  EXPECT_EQ(ids(board.open), (Ids{"uni", "uni-mine"}));
  EXPECT_EQ(board.overdue, 1);

  // A board no task refers to leaves nothing open, no next task and nothing overdue.
  const BoardEntity vanished{"b-gone", "Weg", std::nullopt};
  const TodoEntry none = TodoEntry::make(withTasks(tasks), config(TodoFilter::alle, vanished), now);
  EXPECT_TRUE(none.open.empty());
  EXPECT_FALSE(none.next.has_value());
  EXPECT_EQ(none.overdue, 0);
}

TEST(TodoEntryMake, TitleNamesTheBoardOrTheFilter) {
  const auto now = berlin("2025-03-01T10:00");
  // No snapshot: not connected and no tasks, but the title still comes from the configuration.
  const WidgetData nothing{std::nullopt, {}, false};
  const struct {
    TodoConfigIntent config;
    const char* title;
  } cases[] = {
      {config(TodoFilter::heute), "Heute"},
      {config(TodoFilter::woche), "Diese Woche"},
      {config(TodoFilter::alle), "ToDos"},
      {config(TodoFilter::wichtig), "Wichtig"},
      {config(TodoFilter::heute, BoardEntity{"b", "Uni", "🎓"}), "🎓 Uni"},
      {config(TodoFilter::heute, BoardEntity{"b", "Uni", ""}), "Uni"},
      {config(TodoFilter::wichtig, BoardEntity{"b", "Uni", std::nullopt}), "Uni"},
  };
  for (const auto& c : cases) {
    const TodoEntry entry = TodoEntry::make(nothing, c.config, now);
    EXPECT_EQ(entry.title, c.title);
    EXPECT_FALSE(entry.connected);
    EXPECT_TRUE(entry.open.empty());
  }
}

TEST(TodoEntryMake, DoneTodayListsTicksSinceTheDayStartNewestFirst) {
  // `doneAt` values are milliseconds since 1970, set here relative to the Berlin day start.
  const double dayStartMs = berlin("2025-03-01T00:00").millisecondsSince1970();
  auto done = [](std::string id, std::optional<double> at, std::optional<bool> mine = true) {
    TaskItem t = task(std::move(id), "2025-03-01");
    t.done = true;
    t.doneAt = at;
    t.mine = mine;
    return t;
  };
  TaskItem tickedHere = task("ticked-here", "2025-03-01");
  TaskItem untickedHere = done("unticked-here", dayStartMs + 5);
  LocalState state;
  // Local toggles override the snapshot: `ticked-here` counts as done an hour after day start, and
  // `unticked-here` as open again.
  state.tasks["ticked-here"] = LocalToggle{true, dayStartMs + 3'600'000, "a1"};
  state.tasks["unticked-here"] = LocalToggle{false, dayStartMs + 10, "a2"};

  const std::vector<TaskItem> tasks = {
      done("at-midnight", dayStartMs),
      done("yesterday", dayStartMs - 1),
      done("no-time", std::nullopt),
      done("noon", dayStartMs + 12 * 3'600'000.0),
      done("also-noon", dayStartMs + 12 * 3'600'000.0),
      done("not-mine", dayStartMs + 1, false),
      tickedHere,
      untickedHere,
  };
  const auto now = berlin("2025-03-01T18:00");

  const TodoEntry entry =
      TodoEntry::make(withTasks(tasks, state), config(TodoFilter::heute), now);
  // `noon` and `also-noon` tie and keep snapshot order, then `ticked-here` at one hour, then
  // `at-midnight`, kept because the bound is inclusive. `yesterday`, `no-time` and `not-mine` are
  // left out.
  EXPECT_EQ(ids(entry.doneToday), (Ids{"noon", "also-noon", "ticked-here", "at-midnight"}));
  // `unticked-here`, due today and open again after the local untick, is the only open task under
  // `heute`.
  EXPECT_EQ(ids(entry.open), Ids{"unticked-here"});

  const TodoEntry hidden = TodoEntry::make(withTasks(tasks, state),
                                           config(TodoFilter::heute, std::nullopt, false), now);
  // With `showDone` false, no done list is built.
  EXPECT_TRUE(hidden.doneToday.empty());
}

TEST(TodoEntryMake, KeepsTheFirstRowsOfEveryDueGroupAndCountsAll) {
  // Unreadable due texts sort before every date but are listed as undated; the overdue
  // and today's tasks behind them in the sort must still be at hand for the large layout.
  std::vector<TaskItem> tasks;
  // Twenty tasks whose due text starts with zeros, so it sorts before any real date.
  for (int i = 0; i < 20; ++i) tasks.push_back(task("bad" + std::to_string(i), "0000-kaputt"));
  // Ten overdue tasks due 20 to 28 February; i = 9 wraps back to 20 February.
  for (int i = 0; i < 10; ++i) tasks.push_back(task("late" + std::to_string(i), "2025-02-2" + std::to_string(i % 9)));
  tasks.push_back(task("today", "2025-03-01"));
  const auto now = berlin("2025-03-01T10:00");
  const TodoEntry entry = TodoEntry::make(withTasks(tasks), config(TodoFilter::alle), now);
  // All 31 tasks pass `alle` and are counted, though fewer are kept.
  EXPECT_EQ(entry.openCount, 31);
  // Only the ten late tasks lie before the entry's day.
  EXPECT_EQ(entry.overdue, 10);

  // All of them in order, then per group the first kMostRows of it.
  std::vector<TaskItem> sorted = tasks;
  std::stable_sort(sorted.begin(), sorted.end(), &TodoEntry::order);
  Ids expected;
  int bad = 0, late = 0;
  for (const TaskItem& t : sorted) {
    // `today` is kept through the short-circuit without bumping a counter. The others keep the
    // first `kMostRows` of their kind in sorted order, e.g. late0 and late9 (both 20 February),
    // then late1 to late6, while late7 and late8 drop.
    int& taken = t.id.starts_with("bad") ? bad : t.id.starts_with("late") ? late : bad;
    if (t.id == "today" || taken++ < static_cast<int>(TodoEntry::kMostRows)) expected.push_back(t.id);
  }
  EXPECT_EQ(ids(entry.open), expected);
  // 8 bad, 8 late and today: 17 rows.
  EXPECT_EQ(entry.open.size(), 2 * TodoEntry::kMostRows + 1);
}

TEST(TodoEntryMake, KeepsTheNewestDoneRowsOnly) {
  const double dayStartMs = berlin("2025-03-01T00:00").millisecondsSince1970();
  std::vector<TaskItem> tasks;
  for (int i = 0; i < 12; ++i) {
    TaskItem t = task("d" + std::to_string(i));
    t.done = true;
    t.doneAt = dayStartMs + (i % 4) * 1000.0;  // four ties of three each
    tasks.push_back(std::move(t));
  }
  const TodoEntry entry = TodoEntry::make(withTasks(tasks), config(TodoFilter::heute), berlin("2025-03-01T18:00"));
  // Newest first: 3000 ms for d3, d7 and d11, then 2000 ms for d2, d6 and d10, then d1 and d5 fill
  // the eighth row. Ties keep snapshot order, so d9 and the tasks done at the day start drop out.
  EXPECT_EQ(ids(entry.doneToday), (Ids{"d3", "d7", "d11", "d2", "d6", "d10", "d1", "d5"}));
}

}  // namespace
}  // namespace velloquin::todo
