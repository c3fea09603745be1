/*
 * Builds one task row: a tick button that sends the toggle intent, beside a label chosen by style.
 * Every colour comes from the palette that WithPalette hands to body's closure. That closure
 * captures its own copies of the task, date and style. The inline and detailed labels wrap their
 * optional parts in YieldingRow, so a narrow row first keeps the title's first word, then drops
 * secondary parts. Due texts and counts go through keyText and keep their whole width. A done task
 * loses its due text, and the inline label also loses its count.
 */
#include "design/components/task_row.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/deep_link.hpp"
#include "design/components/check_circle.hpp"
#include "design/components/due_text.hpp"
#include "design/components/yielding_row.hpp"
#include "design/palette_environment.hpp"
#include "design/intent_button.hpp"
#include "intents/toggle_task_intent.hpp"
#include "platform/appintents/app_intent.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin {

using ui::Font;

namespace {

// An absent done flag counts as open, so a task without one ticks to done.
bool isDone(const TaskItem& task) { return task.done.value_or(false); }

// Absent and empty texts are treated alike, so an empty title or icon is never drawn as such.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

/// The priority as the palette takes it; a value beyond `int` stays a value without colour.
std::optional<int> priority(const TaskItem& task) {
  if (!task.prio) return std::nullopt;
  // Only 0 to 3 pass through unchanged; anything else, including values too large for int, becomes
  // int max, which Palette::prio has no colour case for. Example: 7 and 2^32+1 both map to int
  // max.
  if (*task.prio < 0 || *task.prio > 3) return std::numeric_limits<int>::max();
  return static_cast<int>(*task.prio);
}

/// The check list as done and total when it is a pair whose total is at least 1.
std::optional<std::pair<std::int64_t, std::int64_t>> checkCounts(const TaskItem& task) {
  // Rejects any list that is not exactly two numbers or whose total is below 1, e.g. {3}, {1, 2,
  // 3} and {2, 0}; a done count above the total, as in {5, 4}, still passes.
  if (!task.check || task.check->size() != 2 || (*task.check)[1] < 1) return std::nullopt;
  return std::pair{(*task.check)[0], (*task.check)[1]};
}

ui::Text checkText(std::pair<std::int64_t, std::int64_t> counts) {
  // Both counts go in as 64-bit values, matching the two %lld placeholders.
  return ui::Text(ui::LocalizedStringKey("%lld/%lld", {counts.first, counts.second}));
}

ui::View title(const Palette& p, const TaskItem& task, double size) {
  const bool done = isDone(task);
  // German fallback for an absent or empty title.
  const ui::Text words = present(task.title) ? ui::Text(*task.title) : ui::Text("Ohne Titel");
  return words.font(Font::system(size, Font::Weight::regular))
      .strikethrough(done, p.faint)
      .foregroundStyle(done ? p.muted : p.text)
      .lineLimit(1);
}

ui::View dueText(const TaskItem& task, foundation::Date now, double size) {
  // No due text for a done task or one without a due day; returning EmptyView lets the callers'
  // isEmpty checks treat it as missing.
  if (isDone(task) || !present(task.due)) return ui::EmptyView();
  return DueText{.due = task.due, .now = now, .size = size};
}

// A narrow row cuts the title, then leaves out the icon and the check-list count; the
// due text stays whole.
ui::View inlineLabel(const Palette& p, const TaskItem& task, foundation::Date now) {
  ui::View count;
  // The count is hidden once the task is done, unlike the detailed label's check-list label.
  if (auto counts = checkCounts(task); counts && !isDone(task)) {
    count = keyText(checkText(*counts).font(Font::system(9.5, Font::Weight::medium)).foregroundStyle(p.faint));
  }
  ui::View icon;
  if (present(task.icon)) icon = keyText(ui::Text(*task.icon).font(Font::system(10)));
  const ui::View due = dueText(task, now, 10.5);
  // Secondary item 0 is the icon and item 1 the count, so the icon is dropped first, then the
  // count; the due text is never dropped.
  return YieldingRow(2, [=](const RowFit& fit) {
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                      {fit.name(title(p, task, 12)), ui::Spacer(4), fit.shows(1) ? count : ui::EmptyView(),
                       fit.shows(0) ? icon : ui::EmptyView(), due});
  });
}

// The details line cuts the project first and leaves out the check-list label before
// the due text could be touched.
ui::View detailedLabel(const Palette& p, const TaskItem& task, foundation::Date now) {
  ui::View projectLine;
  if (present(task.project)) {
    // A present icon is followed by its blank even when it is empty.
    const std::string line = (task.icon ? *task.icon + " " : std::string()) + *task.project;
    projectLine = ui::Text(line)
                      .font(Font::system(10, Font::Weight::regular))
                      .foregroundStyle(p.muted)
                      .lineLimit(1);
  }
  ui::View checkLabel;
  // Built for done tasks as well.
  if (auto counts = checkCounts(task)) {
    checkLabel = keyText(ui::Label(checkText(*counts), "checklist")
                             .font(Font::system(9.5, Font::Weight::medium))
                             .foregroundStyle(p.faint));
  }
  const ui::View due = dueText(task, now, 10);
  ui::View details;
  // With nothing to show under the title, details stays an empty view and no YieldingRow is built.
  if (!due.isEmpty() || !projectLine.isEmpty() || !checkLabel.isEmpty()) {
    // Only the check-list label is secondary; the project line is the name, cut to its first word
    // before the label is dropped.
    details = YieldingRow(1, [=](const RowFit& fit) {
      return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 5},
                        {due, fit.name(projectLine),
                         fit.shows(0) ? checkLabel : ui::EmptyView()});
    });
  }
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1.5},
                    {title(p, task, 12), details})
      .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
}

}  // namespace

ui::IntentDescription TaskRow::toggleIntent(const TaskItem& task) {
  // Sends the inverse of the current state, so an absent flag sends done = true.
  return buttonIntent(ToggleTaskIntent(task.id, !isDone(task)));
}

ui::View TaskRow::body() const {
  return WithPalette([task = task, now = now, style = style](const Palette& p) {
    const bool detailed = style == Style::detailed;
    // The compact tick is one point smaller; a done task passes no ring colour, and an open one
    // passes the priority colour, which may itself be none.
    const ui::View tick =
        ui::Button(toggleIntent(task),
                   CheckCircle{.done = isDone(task),
                               .size = style == Style::compact ? 14.0 : 15.0,
                               .ring = isDone(task) ? std::nullopt : p.prio(priority(task))})
            .padding({.top = detailed ? 1.0 : 0.0});

    // Built for every style, but only the inline and detailed labels are linked; the compact label
    // stays unlinked so taps reach the widget's URL.
    const std::string taskURL = DeepLink::make("aufgabe", task.id, {});
    ui::View label;
    switch (style) {
      case Style::compact:
        label = title(p, task, 11.5);
        break;
      case Style::inline_:
        label = ui::Link(taskURL, inlineLabel(p, task, now));
        break;
      case Style::detailed:
        label = ui::Link(taskURL, detailedLabel(p, task, now));
        break;
    }
    // Detailed rows align to the top so the tick, padded one point down, sits by the title;
    // invalidatableContent marks the whole row, button and link together.
    return ui::HStack({.alignment = detailed ? ui::VerticalAlignment::top
                                             : ui::VerticalAlignment::center,
                       .spacing = 8},
                      {tick, label})
        .invalidatableContent();
  });
}

}  // namespace velloquin
