// Tasks for entries put together by hand in tests, borrowed as the entry builders borrow
// them from the snapshot: each is kept until the test program ends.
//
//   entry.open = testing::borrowed({task("a"), task("b")});
//   entry.next = testing::borrowed(task("n"));
#pragma once

#include <deque>
#include <vector>

#include "data/snapshot.hpp"
#include "data/ticked_task.hpp"

namespace velloquin::testing {

inline TickedTask borrowed(TaskItem task) {
  static std::deque<TaskItem> kept;  // a deque never moves what it holds
  const TaskItem& item = kept.emplace_back(std::move(task));
  return TickedTask{&item, item.done.value_or(false), item.doneAt, false};
}

inline std::vector<TickedTask> borrowed(std::vector<TaskItem> tasks) {
  std::vector<TickedTask> result;
  for (TaskItem& task : tasks) result.push_back(borrowed(std::move(task)));
  return result;
}

}  // namespace velloquin::testing
