// One moment of the ToDos widget: the open tasks of the configured board and filter in
// display order, what was ticked off today, the overdue count and, when nothing is
// selected, the next task to come. Built purely from the data, configuration and date.
//
// The tasks are borrowed from the shared snapshot, which the entry keeps alive, and only
// as many as the largest layout can draw are kept: of each due group (overdue, today,
// tomorrow, this week, later, undated) the first `kMostRows`, in display order, so a
// layout taking the first rows of the list or of any group finds them all here.
//
//   const TodoEntry entry = TodoEntry::make(data, TodoConfigIntent(), now);
//   for (const TickedTask& task : entry.open) draw(*task->title);
//   entry.openCount;   // all open tasks, drawn or not
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/snapshot.hpp"
#include "data/ticked_task.hpp"
#include "data/widget_data.hpp"
#include "intents/todo_config_intent.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::todo {

struct TodoEntry {
  /// No layout draws more rows of one due group, or of the tasks done today.
  static constexpr std::size_t kMostRows = 8;

  /// The tasks of the configured board that are mine, ticks applied, in snapshot order:
  /// the same for every entry of a timeline, so worked out once for all of them.
  struct Selection {
    SharedSnapshot source;  // keeps the borrowed tasks alive
    std::vector<TickedTask> tasks;
    /// The day each of `tasks` is due, as read once per snapshot.
    std::vector<std::optional<DayText>> due;
    std::string title;
    TodoFilter filter = TodoFilter::heute;
    bool showDone = false;
    bool connected = false;
    std::string diagnosis = {};
  };

  foundation::Date date;
  std::string title;
  /// The open tasks a layout may draw, in display order (see above).
  std::vector<TickedTask> open;
  /// How many tasks are open, drawn or not.
  std::int64_t openCount = 0;
  /// Newest first, at most `kMostRows`; empty unless the configuration shows done tasks.
  std::vector<TickedTask> doneToday;
  /// Open tasks of the board selection due before the entry's day, whatever the filter.
  std::int64_t overdue = 0;
  /// Only while nothing is open: the first open task due after the entry's day.
  std::optional<TickedTask> next;
  TodoFilter filter = TodoFilter::heute;
  bool connected = false;
  /// Without a snapshot: why, in German.
  std::string diagnosis = {};
  SharedSnapshot source;  // keeps the borrowed tasks alive

  static Selection select(const WidgetData& data, const TodoConfigIntent& config);
  static TodoEntry make(const Selection& selection, foundation::Date now);
  static TodoEntry make(const WidgetData& data, const TodoConfigIntent& config, foundation::Date now) {
    return make(select(data, config), now);
  }

  /// Whether `a` is listed before `b`: by due text (undated last), then priority (none
  /// last), then the board's own order. A strict weak order for a stable sort.
  static bool order(const TaskItem& a, const TaskItem& b);
};

}  // namespace velloquin::todo
