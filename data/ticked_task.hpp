// A task of the shared snapshot as the widgets show it: borrowed, not copied, with the
// overlay's tick applied. The snapshot's fields read through `->`; whether it is done
// (and since when) read from here, as the tick may say otherwise.
//
//   TickedTask task = data.ticked(snapshotTask);
//   if (!task.done) draw(*task->title);
//   TaskItem row = task;   // a copy with the tick applied, for a row that keeps one
#pragma once

#include "data/snapshot.hpp"

namespace velloquin {

struct TickedTask {
  const TaskItem* item = nullptr;
  bool done = false;
  Opt<double> doneAt;
  /// Whether the overlay holds a tick for it (else `done` and `doneAt` are the snapshot's).
  bool ticked = false;

  const TaskItem* operator->() const { return item; }
  const TaskItem& operator*() const { return *item; }

  /// The task with the tick applied, as a value of its own.
  TaskItem merged() const {
    TaskItem copy = *item;
    if (ticked) {
      copy.done = done;
      copy.doneAt = doneAt;
    }
    return copy;
  }
  operator TaskItem() const { return merged(); }  // NOLINT: rows take a task by value
};

}  // namespace velloquin
