// The ToDos widget's view of one entry: the open tasks with tick boxes — four compact
// rows with a count in the small size, four inline rows (topped up with tasks done
// today) in the medium size, and due groups within a fixed height in the large size —
// or a short all-done note when nothing is left. Outside its tick boxes and task links
// a tap opens the task list.
//
//   ui::View view = velloquin::todo::TodoWidgetView(TodoEntry::make(data, config, now));
//   ui::LaidOutWidget w = ui::layoutWidget(view, options);   // family from the options
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "design/palette.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/view.hpp"
#include "platform/ui/widget_family.hpp"
#include "widgets/todo/todo_entry.hpp"

namespace velloquin::todo {

class TodoWidgetView {
 public:
  explicit TodoWidgetView(TodoEntry entry) : TodoWidgetView(std::make_shared<const TodoEntry>(std::move(entry))) {}
  explicit TodoWidgetView(std::shared_ptr<const TodoEntry> entry) : shared_(std::move(entry)), entry_(*shared_) {}

  /// The view for the family of the environment it is laid out in.
  ui::View body() const;
  operator ui::View() const { return body(); }

 private:
  /// Tasks of the large layout that share a due group; its title names it.
  struct DueGroup {
    std::string title;
    ui::Color tint;
    std::vector<TaskItem> tasks;
  };

  ui::View content(const Palette& p, ui::WidgetFamily family) const;
  ui::View small(const Palette& p) const;
  ui::View medium(const Palette& p) const;
  ui::View large(const Palette& p) const;
  std::vector<DueGroup> grouped(const Palette& p) const;
  ui::View headerRow(const Palette& p) const;
  ui::View header(const Palette& p) const;
  ui::View allDone(const Palette& p, bool compact) const;
  ui::Text nextText(const TaskItem& task) const;
  ui::Color countTint(const Palette& p) const;

  std::shared_ptr<const TodoEntry> shared_;
  const TodoEntry& entry_;  // *shared_: every copy of the view reads the one entry
};

}  // namespace velloquin::todo
