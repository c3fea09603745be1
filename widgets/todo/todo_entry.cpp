#include "widgets/todo/todo_entry.hpp"

#include <algorithm>

#include "data/date_kit.hpp"

namespace velloquin {
namespace {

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

bool passes(TodoFilter filter, const TaskItem& task, std::optional<int> days) {
  switch (filter) {
    case TodoFilter::heute: return days && *days < 1;
    case TodoFilter::woche: return days && *days < 8;
    case TodoFilter::alle: return true;
    case TodoFilter::wichtig: return task.prio == 1;
  }
  return false;
}

}  // namespace

TodoEntry TodoEntry::make(const WidgetData& data, const TodoConfigIntent& config,
                          foundation::Date now) {
  const std::optional<BoardEntity> board = config.board.value();
  const TodoFilter filter = config.filter.value();
  const bool showDone = config.showDone.value();

  // The chosen tasks with their local ticks; the lists below point into it and copy
  // only what the entry keeps, so big snapshots cost one copy per chosen task.
  std::vector<TaskItem> selection;
  if (data.snapshot && data.snapshot->tasks) {
    for (const TaskItem& task : *data.snapshot->tasks) {
      if (!task.mine.value_or(true)) continue;
      if (board && task.boardId != board->id) continue;
      selection.push_back(data.withLocalTick(task));
    }
  }

  // Day distances of the open tasks, worked out once; absent for undated ones.
  struct Dated {
    const TaskItem* task;
    std::optional<int> days;
  };
  std::vector<Dated> openTasks;
  for (const TaskItem& task : selection) {
    if (!task.done.value_or(false)) openTasks.push_back({&task, DateKit::daysFromToday(task.due, now)});
  }

  TodoEntry entry;
  entry.date = now;
  entry.filter = filter;
  entry.title = titleFor(board, filter);
  entry.connected = data.snapshot.has_value();

  const auto byOrder = [](const TaskItem* a, const TaskItem* b) { return TodoEntry::order(*a, *b); };
  std::vector<const TaskItem*> open;
  for (const Dated& dated : openTasks) {
    if (passes(filter, *dated.task, dated.days)) open.push_back(dated.task);
    if (dated.days && *dated.days < 0) ++entry.overdue;
  }
  std::stable_sort(open.begin(), open.end(), byOrder);
  entry.open.reserve(open.size());
  for (const TaskItem* task : open) entry.open.push_back(*task);

  if (showDone) {
    const double dayStartMs =
        DateKit::calendar().startOfDay(now).secondsSince1970 * 1000.0;
    std::vector<const TaskItem*> done;
    for (const TaskItem& task : selection) {
      if (task.done.value_or(false) && task.doneAt.value_or(0) >= dayStartMs) done.push_back(&task);
    }
    std::stable_sort(done.begin(), done.end(), [](const TaskItem* a, const TaskItem* b) {
      return a->doneAt.value_or(0) > b->doneAt.value_or(0);
    });
    entry.doneToday.reserve(done.size());
    for (const TaskItem* task : done) entry.doneToday.push_back(*task);
  }

  if (entry.open.empty()) {
    // The first in order of the later ones; of equals the first in the list.
    const TaskItem* next = nullptr;
    for (const Dated& dated : openTasks) {
      if (dated.days && *dated.days > 0 && (!next || TodoEntry::order(*dated.task, *next))) next = dated.task;
    }
    if (next) entry.next = *next;
  }
  return entry;
}

}  // namespace velloquin
