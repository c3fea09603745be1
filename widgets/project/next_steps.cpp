/*
 * Builds the next-steps column for one project. tasks() walks the project's briefs up to limit,
 * taking the entry's resolved task for each id or else making an open task from the brief. body()
 * stacks a muted heading over one inline TaskRow per result, or over an empty-state line when
 * there are none.
 */
#include "widgets/project/next_steps.hpp"

#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "design/components/task_row.hpp"

namespace velloquin::project {

using ui::Font;

std::vector<TaskItem> NextSteps::tasks() const {
  std::vector<TaskItem> result;
  // With no next list at all there are no tasks, so body shows the empty-state text.
  if (!project.next) return result;
  for (const TaskBrief& brief : *project.next) {
    // The limit counts results, not briefs: with limit 3 and five briefs only the first three
    // become tasks, and a limit of 0 yields none.
    if (result.size() >= limit) break;
    // entry.tasks holds ticks already applied, so a step ticked locally shows done here.
    if (auto known = entry.tasks.find(brief.id); known != entry.tasks.end()) {
      result.push_back(known->second);
    } else {
      // A brief that the snapshot has no task for still shows, as an open task on this project's
      // board with the brief's title and due.
      TaskItem fromBrief;
      fromBrief.id = brief.id;
      fromBrief.title = brief.title;
      fromBrief.boardId = project.id;
      fromBrief.done = false;
      fromBrief.due = brief.due;
      result.push_back(std::move(fromBrief));
    }
  }
  return result;
}

ui::View NextSteps::body() const {
  std::vector<ui::View> children{
      ui::Text("NÄCHSTE SCHRITTE").font(Font::system(9, Font::Weight::bold)).tracking(0.6).foregroundStyle(p.muted),
  };
  const std::vector<TaskItem> steps = tasks();
  if (steps.empty()) {
    children.push_back(ui::Text("Keine offenen ToDos").font(Font::system(11, Font::Weight::regular)).foregroundStyle(p.faint));
  }
  for (const TaskItem& task : steps) {
    children.push_back(TaskRow{.task = task, .now = entry.date, .style = TaskRow::Style::inline_});
  }
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6}, children);
}

}  // namespace velloquin::project
