#include "widgets/todo/todo_entry.hpp"

namespace velloquin::todo {
namespace {

// Dated tasks first; "9999" sorts after every four-digit year.
const std::string& sortKey(const TaskItem& task) {
  static const std::string undated = "9999";
  return task.due && !task.due->empty() ? *task.due : undated;
}

std::int64_t priorityRank(const TaskItem& task) {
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
  return a.order.value_or(0) < b.order.value_or(0);
}

}  // namespace velloquin::todo
