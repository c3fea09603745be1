#include "data/shared_snapshot.hpp"

namespace velloquin {

const TaskById* SharedSnapshot::task(std::string_view id) const {
  if (!has_value() || !shared_->value->tasks) return nullptr;
  const Shared& shared = *shared_;
  std::call_once(shared.indexed, [&] {
    const std::vector<TaskItem>& tasks = *shared.value->tasks;
    shared.tasksById.reserve(tasks.size());
    for (const TaskItem& task : tasks) {
      TaskById& entry = shared.tasksById.try_emplace(task.id, TaskById{&task, false}).first->second;
      entry.anyDone = entry.anyDone || task.done.value_or(false);
    }
  });
  const auto found = shared.tasksById.find(id);
  return found == shared.tasksById.end() ? nullptr : &found->second;
}

}  // namespace velloquin
