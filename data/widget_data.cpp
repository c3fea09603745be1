#include "data/widget_data.hpp"

#include <cstdint>
#include <memory>
#include <mutex>

#include "data/decoded_file.hpp"
#include "data/samples.hpp"
#include "data/shared_store.hpp"
#include "data/snapshot_file.hpp"
#include "data/store_lock.hpp"
#include "platform/foundation/date.hpp"
#include "platform/foundation/read_round.hpp"

namespace velloquin {
namespace {

// The overlay as last decoded. Each call still reads what is on disk now: it is only used
// while the file's identity is unchanged, checked on every call (see DecodedFile), so a
// new overlay is always seen. The snapshot is kept the same way, for the whole process
// (readSnapshotFile). Never destroyed, like the snapshot.
DecodedFile<LocalState>& decodedOverlays() {
  static auto* files = new DecodedFile<LocalState>;
  return *files;
}

/// The overlay as last pruned, handed out again while neither file changed and no entry
/// timed out since: the widgets of one round share one pruning (and, the tables being
/// shared on copy, one set of entries).
class PrunedOverlays {
 public:
  LocalState pruned(const std::shared_ptr<const LocalState>& decoded, const SharedSnapshot& snapshot,
                    foundation::Date now) {
    const double nowMs = now.secondsSince1970 * 1000.0;
    std::lock_guard lock(mutex_);
    if (decoded_.lock() != decoded || !snapshot.sameDecode(snapshot_) || nowMs < fromMs_ || nowMs >= untilMs_) {
      LocalState state = *decoded;
      state.prune(snapshot, now);
      decoded_ = decoded;
      snapshot_ = snapshot.decodeToken();
      fromMs_ = nowMs;
      untilMs_ = state.unchangedByPruningUntilMs();
      state_ = std::move(state);
    }
    return state_;
  }

 private:
  std::mutex mutex_;
  // Neither is kept alive by being remembered here.
  std::weak_ptr<const LocalState> decoded_;
  std::weak_ptr<const void> snapshot_;
  double fromMs_ = 0;
  double untilMs_ = -1;
  LocalState state_;
};

PrunedOverlays& prunedOverlays() {
  static PrunedOverlays overlays;
  return overlays;
}

/// What the open read round loaded first: its later loads get the same data without
/// looking at the files again (a snapshot written moments ago would be read and hashed
/// once per widget to tell it from a same-sized rewrite).
struct RoundLoad {
  std::uint64_t round = 0;
  bool preview = false;
  WidgetData data;
};
thread_local RoundLoad tRoundLoad;

}  // namespace

WidgetData WidgetData::loadFromFiles(bool preview) {
  SnapshotFileRead read;  // outside the lock
  if (const auto base = SharedStore::baseURL()) read = readSnapshotFileReporting(*base / SharedStore::kSnapshotFileName);
  SharedSnapshot snapshot = std::move(read.snapshot);
  if (!snapshot) {
    if (preview) return WidgetData{Samples::snapshot(foundation::Date::now()), LocalState{}, true};
    WidgetData data;
    data.diagnosis = SharedStore::diagnose(read);
    return data;
  }
  LocalState state;
  {
    // A preview leaves the organiser's folder as it found it, so it does not create the
    // lock file there; it still waits for this process's updates. The overlay is only
    // ever replaced whole, so without the file lock it reads one version or the other.
    const StoreLock lock(preview ? std::nullopt : SharedStore::baseURL());
    if (const auto path = SharedStore::stateURL()) {
      const auto decoded = decodedOverlays().read(*path, [](std::string_view bytes) { return LocalState::decode(bytes); });
      state = decoded ? prunedOverlays().pruned(decoded.value(), snapshot, foundation::Date::now()) : LocalState{};
    }
  }
  return WidgetData{std::move(snapshot), std::move(state), false};
}

WidgetData WidgetData::load(bool preview) {
  const std::uint64_t round = foundation::ReadRound::current();
  if (round != 0 && tRoundLoad.round == round && tRoundLoad.preview == preview) return tRoundLoad.data;
  WidgetData data = loadFromFiles(preview);
  if (round != 0) tRoundLoad = RoundLoad{round, preview, data};
  return data;
}

std::vector<TaskItem> WidgetData::tasks() const {
  if (!snapshot || !snapshot->tasks) return {};
  std::vector<TaskItem> merged;
  merged.reserve(snapshot->tasks->size());
  for (const TaskItem& task : *snapshot->tasks) merged.push_back(withLocalTick(task));
  return merged;
}

TaskItem WidgetData::withLocalTick(const TaskItem& task) const { return ticked(task).merged(); }

TickedTask WidgetData::ticked(const TaskItem& task) const {
  TickedTask result{&task, task.done.value_or(false), task.doneAt, false};
  const auto toggle = state.tasks.find(task.id);
  if (toggle == state.tasks.end()) return result;
  result.ticked = true;
  result.done = toggle->second.value;
  if (!result.doneAt && toggle->second.value) result.doneAt = toggle->second.t;
  return result;
}

bool WidgetData::isDone(const TaskItem& task) const {
  const auto toggle = state.tasks.find(task.id);
  return toggle != state.tasks.end() ? toggle->second.value : task.done.value_or(false);
}

bool WidgetData::isDone(std::string_view taskId) const {
  const TaskById* found = snapshot.task(taskId);
  if (!found) return false;
  const auto toggle = state.tasks.find(taskId);
  return toggle != state.tasks.end() ? toggle->second.value : found->anyDone;
}

}  // namespace velloquin
