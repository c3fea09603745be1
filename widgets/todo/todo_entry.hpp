// One moment of the ToDos widget: the open tasks of the configured board and filter in
// display order, what was ticked off today, the overdue count and, when nothing is
// selected, the next task to come. Built purely from the data, configuration and date.
//
//   const TodoEntry entry = TodoEntry::make(data, TodoConfigIntent(), now);
//   for (const TaskItem& task : entry.open) …
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/snapshot.hpp"
#include "data/widget_data.hpp"
#include "intents/todo_config_intent.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {

struct TodoEntry {
  foundation::Date date;
  std::string title;
  std::vector<TaskItem> open;
  /// Newest first; empty unless the configuration shows done tasks.
  std::vector<TaskItem> doneToday;
  /// Open tasks of the board selection due before the entry's day, whatever the filter.
  std::int64_t overdue = 0;
  /// Only while `open` is empty: the first open task due after the entry's day.
  std::optional<TaskItem> next;
  TodoFilter filter = TodoFilter::heute;
  bool connected = false;

  static TodoEntry make(const WidgetData& data, const TodoConfigIntent& config,
                        foundation::Date now);

  /// Whether `a` is listed before `b`: by due text (undated last), then priority (none
  /// last), then the board's own order. A strict weak order for a stable sort.
  static bool order(const TaskItem& a, const TaskItem& b);
};

}  // namespace velloquin
