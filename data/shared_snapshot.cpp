/*
 * Fills the two lazy caches of SharedSnapshot on first request for each decode: an index of tasks
 * by id and the due day read from each task. std::call_once builds each cache only once, even when
 * threads ask at the same time, and later calls just read the finished map or vector. Without a
 * snapshot or without tasks, both lookups come back empty.
 */
#include "data/shared_snapshot.hpp"

#include "data/date_kit.hpp"

namespace velloquin {

const TaskById* SharedSnapshot::task(std::string_view id) const {
  if (!has_value() || !shared_->value->tasks) return nullptr;
  const Shared& shared = *shared_;
  std::call_once(shared.indexed, [&] {
    const std::vector<TaskItem>& tasks = *shared.value->tasks;
    shared.tasksById.reserve(tasks.size());
    for (const TaskItem& task : tasks) {
      // try_emplace keeps the first task for a repeated id, while anyDone collects done across all
      // tasks with that id.
      TaskById& entry = shared.tasksById.try_emplace(task.id, TaskById{&task, false}).first->second;
      entry.anyDone = entry.anyDone || task.done.value_or(false);
    }
  });
  const auto found = shared.tasksById.find(id);
  return found == shared.tasksById.end() ? nullptr : &found->second;
}

const std::vector<std::optional<DayText>>& SharedSnapshot::taskDueDays() const {
  static const std::vector<std::optional<DayText>> none;
  if (!has_value() || !shared_->value->tasks) return none;
  const Shared& shared = *shared_;
  std::call_once(shared.dueDaysRead, [&] {
    const std::vector<TaskItem>& tasks = *shared.value->tasks;
    shared.dueDays.reserve(tasks.size());
    for (const TaskItem& task : tasks) shared.dueDays.push_back(DateKit::readDay(task.due));
  });
  return shared.dueDays;
}

}  // namespace velloquin
