#include "data/widget_data.hpp"

#include "data/decoded_file.hpp"
#include "data/samples.hpp"
#include "data/shared_store.hpp"
#include "data/snapshot_decoding.hpp"
#include "data/store_lock.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {
namespace {

// The files as last decoded. Each call still reads what is on disk now: an entry is only
// used while its file's identity is unchanged, checked on every call (see DecodedFile),
// so a new snapshot or overlay is always seen, and the widgets of one reload round share
// a single decode of an unchanged snapshot.
DecodedFile<Opt<Snapshot>>& decodedSnapshots() {
  static DecodedFile<Opt<Snapshot>> files;
  return files;
}

DecodedFile<LocalState>& decodedOverlays() {
  static DecodedFile<LocalState> files;
  return files;
}

}  // namespace

WidgetData WidgetData::load(bool preview) {
  SharedSnapshot snapshot;  // read outside the lock
  if (const auto base = SharedStore::baseURL()) {
    auto decoded = decodedSnapshots().read(*base / SharedStore::kSnapshotFileName,
                                           [](std::string_view bytes) { return decodeSnapshot(bytes); });
    if (decoded) snapshot = SharedSnapshot(std::move(*decoded));
  }
  if (!snapshot) {
    if (preview) return WidgetData{Samples::snapshot(foundation::Date::now()), LocalState{}, true};
    return WidgetData{};
  }
  LocalState state;
  {
    const StoreLock lock(SharedStore::baseURL());
    if (const auto path = SharedStore::stateURL()) {
      const auto decoded = decodedOverlays().read(*path, [](std::string_view bytes) { return LocalState::decode(bytes); });
      if (decoded) state = **decoded;
    }
    state.prune(snapshot, foundation::Date::now());
  }
  return WidgetData{std::move(snapshot), std::move(state), false};
}

std::vector<TaskItem> WidgetData::tasks() const {
  if (!snapshot || !snapshot->tasks) return {};
  std::vector<TaskItem> merged;
  merged.reserve(snapshot->tasks->size());
  for (const TaskItem& task : *snapshot->tasks) merged.push_back(withLocalTick(task));
  return merged;
}

TaskItem WidgetData::withLocalTick(const TaskItem& task) const {
  TaskItem merged = task;
  const auto toggle = state.tasks.find(task.id);
  if (toggle == state.tasks.end()) return merged;
  merged.done = toggle->second.value;
  if (!merged.doneAt && toggle->second.value) merged.doneAt = toggle->second.t;
  return merged;
}

bool WidgetData::isDone(const TaskItem& task) const {
  const auto toggle = state.tasks.find(task.id);
  return toggle != state.tasks.end() ? toggle->second.value : task.done.value_or(false);
}

}  // namespace velloquin
