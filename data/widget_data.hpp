// What every widget's entry builder receives: the snapshot, the local overlay already
// pruned against it, and whether the snapshot is the built-in sample.
//
//   velloquin::WidgetData data = velloquin::WidgetData::load(context.isPreview);
//   for (const TaskItem& t : *data.snapshot->tasks) {
//     TickedTask task = data.ticked(t);   // local tick applied, nothing copied
//   }
#pragma once

#include <string_view>
#include <vector>

#include "data/local_state.hpp"
#include "data/shared_snapshot.hpp"
#include "data/snapshot.hpp"
#include "data/ticked_task.hpp"

namespace velloquin {

struct WidgetData {
  SharedSnapshot snapshot;  // absent when nothing could be read
  LocalState state;  // pruned; empty without a snapshot
  bool isSample = false;
  /// Without a snapshot: why, in German (`SharedStore::diagnose`), worked out here so that
  /// no view reads a file to say it.
  std::string diagnosis = {};

  /// Reads the snapshot and the overlay as they are now (a file whose identity is
  /// unchanged since the last call is not decoded again). Without a snapshot: the sample
  /// in previews, otherwise nothing; the overlay is then not read at all. Never writes a file;
  /// a preview does not even create the store's lock file (it takes the process's lock only).
  /// Inside a `foundation::ReadRound` every load after the first gives what the first read.
  static WidgetData load(bool preview);

  /// The snapshot's tasks, in order, with local ticks applied: `done` from the tick, and
  /// `doneAt` from the tick's time when the task had none and the tick says done.
  std::vector<TaskItem> tasks() const;
  /// One of the snapshot's tasks with its local tick applied, as `tasks()` gives it.
  TaskItem withLocalTick(const TaskItem& task) const;
  /// The same, borrowing `task`, which must outlive the result.
  TickedTask ticked(const TaskItem& task) const;
  /// `withLocalTick(task).done.value_or(false)`, without copying the task.
  bool isDone(const TaskItem& task) const;
  /// Whether a task with this id is done with the ticks applied (any of several sharing it).
  bool isDone(std::string_view taskId) const;

 private:
  static WidgetData loadFromFiles(bool preview);
};

}  // namespace velloquin
