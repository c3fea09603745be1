/*
 * Lays out the medium face of one project in two columns split by a hairline. The left column is
 * 124 wide and holds the icon and title, a deadline or session label, and a percent ring with the
 * open count and progress caption. The right column is filled by NextSteps with up to three steps.
 * wholeWordTitle picks a title size that keeps the first word unbroken.
 */
#include "widgets/project/project_medium.hpp"

#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/next_steps.hpp"
#include "widgets/project/project_texts.hpp"
#include "widgets/project/project_views.hpp"

namespace velloquin::project {

using ui::Font;
using ui::HorizontalAlignment;

namespace {

/// The title in two lines, a little smaller when that keeps a long first word whole
/// ("Zeichenprojekt" in the narrow column) instead of breaking it.
ui::View wholeWordTitle(const ui::Text& title) {
  // Every candidate has the same text, weight, serif design and two-line limit; only the size
  // varies.
  const auto sized = [&](double size) {
    return title.font(Font::system(size, Font::Weight::semibold, Font::Design::serif)).lineLimit(2);
  };
  // ViewThatFits takes the first candidate that fits horizontally: 13.5, 12.5, 11.5, then 10.5,
  // each keeping the first word whole. If none fits, 13.5 without that demand lets the word break.
  return ui::ViewThatFits(ui::Axis::horizontal,
                          {sized(13.5).keepsFirstWord(), sized(12.5).keepsFirstWord(), sized(11.5).keepsFirstWord(),
                           sized(10.5).keepsFirstWord(),
                           sized(13.5)});
}

}  // namespace

ui::View ProjectMedium::body() const {
  ui::View deadlineLabel;
  if (const std::optional<DeadlineText> deadline = deadlineText(project, entry.date)) {
    // rfind at position 0 only tests for a prefix, so a text starting with "Sitzung" counts as a
    // session and gets the cap icon instead of the flag.
    const bool session = deadline->text.rfind("Sitzung", 0) == 0;
    // Danger applies below 4 days, which for whole days matches the list's 3 or fewer.
    deadlineLabel = ui::Label(ui::Text(deadline->text), session ? "graduationcap" : "flag")
                        .font(Font::system(10.5, Font::Weight::semibold))
                        .foregroundStyle(deadline->days < 4 ? p.danger : p.accent)
                        // A session's day and time take a second line rather than lose the time.
                        .lineLimit(2)
                        .minimumScaleFactor(0.8);
  }

  ui::View caption;
  if (const std::optional<std::string> text = progressCaption(project)) {
    caption = ui::Text(*text)
                  .font(Font::system(10, Font::Weight::regular))
                  .foregroundStyle(p.muted)
                  .lineLimit(2)
                  // A figure and its unit shrink a little rather than lose the unit.
                  .minimumScaleFactor(0.8);
  }

  // The fixed width keeps the left column the same across projects and is the width the title
  // candidates are measured against.
  const ui::View left =
      ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                 {
                     ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 7},
                                {
                                    ProjectIcon{.icon = project.icon, .size = 22, .tint = projectColor(p, project)},
                                    wholeWordTitle(titleText(project)),
                                }),
                     deadlineLabel,
                     ui::Spacer(0),
                     ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                                {
                                    percentRing(p, project, 42),
                                    ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                                               {
                                                   ui::Text(ui::LocalizedStringKey("%lld offen",
                                                                                   {project.open.value_or(0)}))
                                                       .font(Font::system(11.5, Font::Weight::semibold)),
                                                   caption,
                                               }),
                                }),
                 })
          .frame({.width = 124, .alignment = ui::Alignment::leading});

  // Top alignment starts both columns at the same height. NextSteps takes all the remaining width
  // and height, anchored top-leading, so a short list stays at the top.
  return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 16},
                    {
                        left,
                        ui::Rectangle().fill(p.line).frame({.width = 0.5}),
                        ui::View(NextSteps{.p = p, .project = project, .entry = entry, .limit = 3})
                            .frame({.maxWidth = ui::infinity,
                                    .maxHeight = ui::infinity,
                                    .alignment = ui::Alignment::topLeading}),
                    });
}

}  // namespace velloquin::project
