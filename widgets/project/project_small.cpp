/*
 * Builds the small face for one selected project: a top row with the icon and, when tasks are
 * overdue, a pill; the title; then a bottom row pairing the percentage ring with a figure and its
 * caption. The figure comes from deadlineText: a day countdown when the deadline is what it words,
 * otherwise the count of open tasks.
 */
#include "widgets/project/project_small.hpp"

#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/project_texts.hpp"
#include "widgets/project/project_views.hpp"
#include "platform/foundation/count_text.hpp"

namespace velloquin::project {

using ui::Font;
using ui::HorizontalAlignment;

namespace {

// rfind starting at position 0 can only match at the very start, so the result is 0 exactly when
// text begins with prefix.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

ui::View ProjectSmall::body() const {
  // Stays an empty view unless at least one task is overdue, so a count of 0 or an absent count
  // adds nothing after the spacer.
  ui::View overduePill;
  if (project.overdue && *project.overdue >= 1) {
    overduePill = Pill{.text = foundation::countText(*project.overdue) + " überfällig", .tint = p.danger};
  }

  // The figure counts down to the deadline; without one (or when a session comes first)
  // it shows the open tasks.
  ui::View figure;
  ui::Text caption("offen");
  const std::optional<DeadlineText> deadline = deadlineText(project, now);
  // deadlineText words either a session ("Sitzung …") or the deadline ("Abgabe …"); the prefix is
  // how a session that comes first is sent to the open-tasks branch.
  if (deadline && startsWith(deadline->text, "Abgabe")) {
    // Three days or fewer use the danger colour: 3 days is red, 5 is the normal text colour.
    const ui::Color color = deadline->days <= 3 ? p.danger : p.text;
    // Due today shows the word "Heute" at 18 points instead of a 0 at 24, captioned "Abgabe".
    if (deadline->days == 0) {
      figure = ui::Text("Heute").font(Font::system(18, Font::Weight::medium, Font::Design::serif)).foregroundStyle(color);
      caption = ui::Text("Abgabe");
    } else {
      figure = ui::Text(ui::LocalizedStringKey("%lld", {deadline->days}))
                   .font(Font::system(24, Font::Weight::medium, Font::Design::serif))
                   .foregroundStyle(color);
      caption = deadline->days == 1 ? ui::Text("Tag") : ui::Text("Tage");
    }
  } else {
    // The caption stays "offen" and an absent open count reads 0.
    figure = ui::Text(ui::LocalizedStringKey("%lld", {project.open.value_or(0)}))
                 .font(Font::system(24, Font::Weight::medium, Font::Design::serif));
  }

  // The zero-length spacer grows to push the ring and figure to the bottom, and the outer frame
  // fills the widget from its top-left corner.
  return ui::VStack(
             {.alignment = HorizontalAlignment::leading, .spacing = 6},
             {
                 ui::HStack({.alignment = ui::VerticalAlignment::top},
                            {
                                ProjectIcon{.icon = project.icon, .size = 26, .tint = projectColor(p, project)},
                                ui::Spacer(),
                                overduePill,
                            }),
                 titleText(project)
                     .font(Font::system(13.5, Font::Weight::semibold, Font::Design::serif))
                     .lineLimit(2),
                 ui::Spacer(0),
                 ui::HStack({.alignment = ui::VerticalAlignment::bottom, .spacing = 8},
                            {
                                percentRing(p, project, 44),
                                ui::Spacer(0),
                                ui::VStack({.alignment = HorizontalAlignment::trailing, .spacing = 0},
                                           {
                                               numericTransition(figure),
                                               caption.font(Font::system(9.5, Font::Weight::medium))
                                                   .foregroundStyle(p.muted),
                                           }),
                            }),
             })
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
}

}  // namespace velloquin::project
