#include "data/widget_data.hpp"

#include "data/samples.hpp"
#include "data/shared_store.hpp"
#include "data/store_lock.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {

WidgetData WidgetData::load(bool preview) {
  Opt<Snapshot> snapshot = SharedStore::readSnapshot();  // outside the lock
  if (!snapshot) {
    if (preview) return WidgetData{Samples::snapshot(foundation::Date::now()), LocalState{}, true};
    return WidgetData{};
  }
  LocalState state;
  {
    const StoreLock lock(SharedStore::baseURL());
    state = SharedStore::readState();
    state.prune(snapshot, foundation::Date::now());
  }
  return WidgetData{std::move(snapshot), std::move(state), false};
}

std::vector<TaskItem> WidgetData::tasks() const {
  if (!snapshot || !snapshot->tasks) return {};
  std::vector<TaskItem> merged = *snapshot->tasks;
  for (TaskItem& task : merged) {
    const auto toggle = state.tasks.find(task.id);
    if (toggle == state.tasks.end()) continue;
    task.done = toggle->second.value;
    if (!task.doneAt && toggle->second.value) task.doneAt = toggle->second.t;
  }
  return merged;
}

}  // namespace velloquin
