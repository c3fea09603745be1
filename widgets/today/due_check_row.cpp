/*
 * Draws one due task as a tick button beside a title that links to the task, in the palette's
 * colours. Lateness shows in one of two ways chosen by `showLate`: a pill beside the title, or a
 * red title; either way the tick ring turns red.
 */
#include "widgets/today/due_check_row.hpp"

#include "data/deep_link.hpp"
#include "design/components/check_circle.hpp"
#include "design/components/pill.hpp"
#include "design/palette_environment.hpp"
#include "design/intent_button.hpp"
#include "intents/toggle_task_intent.hpp"
#include "platform/appintents/app_intent.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin::today {

using ui::Font;

namespace {

/// A due row can only tick its task off, never back on.
ui::IntentDescription tickOff(const std::string& taskId) { return buttonIntent(ToggleTaskIntent(taskId, true)); }

}  // namespace

ui::View DueCheckRow::body() const {
  // The closure captures a copy of the row, so it does not depend on this row's lifetime.
  return WithPalette([self = *this](const Palette& p) {
    const DueBrief& due = self.item;
    const bool late = due.late == true;

    // Left empty unless the pill is wanted, so the stack then holds only the title and the spacer.
    ui::View latePill;
    if (late && self.showLate) latePill = Pill{.text = "überfällig", .tint = p.danger};
    const ui::View title = ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                                      {
                                          ui::Text(due.title.value_or("Ohne Titel"))
                                              .font(Font::system(self.size))
                                              .foregroundStyle(late && !self.showLate ? p.danger : p.text)
                                              .lineLimit(1),
                                          latePill,
                                          ui::Spacer(0),
                                      });
    // The tick circle is always drawn undone and two points larger than the title's font; tapping
    // it runs the tick-off intent, while tapping the title follows the task link.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 7},
                      {
                          ui::Button(tickOff(due.id),
                                     CheckCircle{.done = false,
                                                 .size = self.size + 2,
                                                 .ring = late ? std::optional(p.danger) : std::nullopt}),
                          ui::Link(DeepLink::make("aufgabe", due.id, {}), title),
                      })
        .invalidatableContent();
  });
}

}  // namespace velloquin::today
