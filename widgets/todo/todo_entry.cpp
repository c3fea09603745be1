#include "widgets/todo/todo_entry.hpp"

#include <algorithm>
#include <array>

#include "data/date_kit.hpp"

namespace velloquin::todo {
namespace {

// A board's nonempty icon is joined to its title with a space, as in "🎓 Uni"; an empty or missing
// icon gives the bare title, and without a board the filter names the entry.
std::string titleFor(const std::optional<BoardEntity>& board, TodoFilter filter) {
  if (board) {
    const bool hasIcon = board->icon && !board->icon->empty();
    return hasIcon ? *board->icon + " " + board->title : board->title;
  }
  switch (filter) {
    case TodoFilter::heute: return "Heute";
    case TodoFilter::woche: return "Diese Woche";
    case TodoFilter::alle: return "ToDos";
    case TodoFilter::wichtig: return "Wichtig";
  }
  return "ToDos";
}

// `days` is the distance from the entry's day, negative when overdue. `heute` passes overdue and
// today (days <= 0) and `woche` up to seven days ahead (days <= 7); both reject undated tasks.
// `wichtig` looks at priority 1 only.
bool passes(TodoFilter filter, const TaskItem& task, std::optional<int> days) {
  switch (filter) {
    case TodoFilter::heute: return days && *days < 1;
    case TodoFilter::woche: return days && *days < 8;
    case TodoFilter::alle: return true;
    case TodoFilter::wichtig: return task.prio == 1;
  }
  return false;
}

/// The due group a layout lists a task under: overdue, today, tomorrow, this week, later, undated.
std::size_t dueGroup(std::optional<int> days) {
  // For example -3 gives 0, 0 gives 1, 1 gives 2, 2 through 7 give 3 and 8 gives 4; the index
  // picks one of `make`'s six group vectors.
  return !days ? 5 : *days < 0 ? 0 : *days == 0 ? 1 : *days == 1 ? 2 : *days <= 7 ? 3 : 4;
}

/// A task with its place in the selection, which breaks ties as a stable sort would.
struct Ranked {
  const TickedTask* task;
  std::size_t position;
};

/// The first `count` of `tasks` by `before` (ties by position), in that order.
template <class Before>
void keepFirst(std::vector<Ranked>& tasks, std::size_t count, Before before) {
  // Falling back to position makes the comparison total, so `partial_sort`, which is not stable,
  // yields the order a stable sort by `before` would.
  const auto ranked = [&](const Ranked& a, const Ranked& b) {
    if (before(*a.task, *b.task)) return true;
    if (before(*b.task, *a.task)) return false;
    return a.position < b.position;
  };
  // `count` is clamped to the size, so the iterator never passes the end; with `count` at least
  // the size, the whole vector is sorted and nothing is erased.
  const auto middle = tasks.begin() + static_cast<std::ptrdiff_t>(std::min(count, tasks.size()));
  std::partial_sort(tasks.begin(), middle, tasks.end(), ranked);
  tasks.erase(middle, tasks.end());
}

// Adapts `order` to `TickedTask` by comparing the `TaskItem`s they dereference to.
const auto byOrder = [](const TickedTask& a, const TickedTask& b) { return TodoEntry::order(*a, *b); };

}  // namespace

TodoEntry::Selection TodoEntry::select(const WidgetData& data, const TodoConfigIntent& config) {
  const std::optional<BoardEntity> board = config.board.value();
  Selection selection;
  selection.source = data.snapshot;
  selection.filter = config.filter.value();
  selection.showDone = config.showDone.value();
  selection.title = titleFor(board, selection.filter);
  selection.connected = data.snapshot.has_value();
  selection.diagnosis = data.diagnosis;
  // Without a snapshot, or with one lacking a task list, the selection has no tasks but still
  // carries title, connection state and diagnosis.
  if (data.snapshot && data.snapshot->tasks) {
    const std::vector<TaskItem>& tasks = *data.snapshot->tasks;
    // `due` is indexed like the snapshot's tasks, so `due[i]` is pushed together with task i to
    // keep `selection.due` parallel to `selection.tasks`.
    const std::vector<std::optional<DayText>>& due = data.snapshot.taskDueDays();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      const TaskItem& task = tasks[i];
      // A task whose mine flag is unset counts as mine; only an explicit false drops it.
      if (!task.mine.value_or(true)) continue;
      // Once a board is chosen, tasks of other boards and tasks without a board id are dropped.
      if (board && task.boardId != board->id) continue;
      selection.tasks.push_back(data.ticked(task));
      selection.due.push_back(due[i]);
    }
  }
  return selection;
}

TodoEntry TodoEntry::make(const Selection& selection, foundation::Date now) {
  TodoEntry entry;
  entry.date = now;
  entry.filter = selection.filter;
  entry.title = selection.title;
  entry.connected = selection.connected;
  entry.diagnosis = selection.diagnosis;
  entry.source = selection.source;

  // The open tasks of the filter, by due group; only each group's first rows are sorted.
  std::array<std::vector<Ranked>, 6> groups;
  // Points into `selection.tasks`; it is copied into the entry at the end.
  const TickedTask* next = nullptr;
  std::size_t position = 0;
  for (const TickedTask& task : selection.tasks) {
    // `due` is read before `position` is bumped, so positions start at 1; they only need to grow
    // with snapshot order to break ties.
    const std::optional<DayText>& due = selection.due[position];
    ++position;
    if (task.done) continue;
    const std::optional<int> days = due ? DateKit::daysFromToday(*due, now) : std::nullopt;
    // Counted before the filter, so a task two days late counts as overdue even under `wichtig`.
    if (days && *days < 0) ++entry.overdue;
    if (passes(selection.filter, *task, days)) {
      groups[dueGroup(days)].push_back({&task, position});
      ++entry.openCount;
    } else if (days && *days > 0 && (!next || byOrder(task, *next))) {
      // The first in order of the later ones; of equals the first in the list.
      next = &task;
    }
  }
  std::vector<Ranked> shown;
  for (std::vector<Ranked>& group : groups) {
    // Each group keeps its first `kMostRows` in order, so a layout drawing any single group finds
    // its leading rows.
    keepFirst(group, kMostRows, byOrder);
    shown.insert(shown.end(), group.begin(), group.end());
  }
  // A full sort of the kept rows by `order`, ties by position: the list follows `order`, not group
  // order, so undated rows whose due text sorts low can lead it.
  keepFirst(shown, shown.size(), byOrder);
  entry.open.reserve(shown.size());
  for (const Ranked& ranked : shown) entry.open.push_back(*ranked.task);
  // `next` is exposed only when no task passed the filter.
  if (entry.openCount == 0 && next) entry.next = *next;

  if (selection.showDone) {
    // Start of `now`'s calendar day in milliseconds since 1970, the unit `doneAt` is compared in.
    const double dayStartMs = DateKit::calendar().startOfDay(now).secondsSince1970 * 1000.0;
    std::vector<Ranked> done;
    position = 0;
    for (const TickedTask& task : selection.tasks) {
      ++position;
      // A done task without `doneAt` counts as done at 0 and so is left out.
      if (task.done && task.doneAt.value_or(0) >= dayStartMs) done.push_back({&task, position});
    }
    // Newest first; tasks done at the same time keep snapshot order through their position.
    keepFirst(done, kMostRows, [](const TickedTask& a, const TickedTask& b) {
      return a.doneAt.value_or(0) > b.doneAt.value_or(0);
    });
    for (const Ranked& ranked : done) entry.doneToday.push_back(*ranked.task);
  }
  return entry;
}

namespace {

// Dated tasks first; "9999" sorts after every four-digit year.
const std::string& sortKey(const TaskItem& task) {
  static const std::string undated = "9999";
  // An empty due text falls back to the undated key, like a missing one.
  return task.due && !task.due->empty() ? *task.due : undated;
}

std::int64_t priorityRank(const TaskItem& task) {
  // Priority 0 or none ranks 9, so it sorts after every priority below 9.
  return task.prio && *task.prio != 0 ? *task.prio : 9;
}

}  // namespace

bool TodoEntry::order(const TaskItem& a, const TaskItem& b) {
  // Due texts compare as texts: a day alone sorts before the same day with a time.
  const std::string& keyA = sortKey(a);
  const std::string& keyB = sortKey(b);
  if (keyA != keyB) return keyA < keyB;
  const std::int64_t rankA = priorityRank(a);
  const std::int64_t rankB = priorityRank(b);
  if (rankA != rankB) return rankA < rankB;
  // A missing board order counts as 0. Tasks equal on all three keys give false both ways, leaving
  // the tie to the caller's stable sort or position.
  return a.order.value_or(0) < b.order.value_or(0);
}

}  // namespace velloquin::todo
