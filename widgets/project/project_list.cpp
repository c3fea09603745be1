/*
 * Renders the overview of all projects. A header carries a count pill, followed by up to limit
 * rows, each wrapped in a link to that project's deep link. A row shows the icon, the title beside
 * its deadline text, and a progress bar with open and overdue counts.
 */
#include "widgets/project/project_list.hpp"

#include "data/deep_link.hpp"
#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/project_texts.hpp"
#include "widgets/project/project_views.hpp"

namespace velloquin::project {

using ui::Font;
using ui::HorizontalAlignment;

ui::View ProjectList::body() const {
  // The pill counts every project, including those beyond limit that get no row.
  std::vector<ui::View> children{
      WidgetHeader{.symbol = "folder",
                   .title = "Projekte",
                   .trailing = CountPill{.value = static_cast<std::int64_t>(projects.size()), .tint = std::nullopt}},
  };
  // With five projects and limit 3, the pill says 5 and three rows show.
  for (std::size_t i = 0; i < projects.size() && i < limit; ++i) {
    children.push_back(ui::Link(DeepLink::make("projekt", projects[i].id, {}), row(projects[i])));
  }
  // The zero-minimum spacer keeps the rows at the top.
  children.push_back(ui::Spacer(0));
  return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 9}, children);
}

ui::View ProjectList::row(const ProjectItem& project) const {
  ui::View deadline;
  // The deadline turns danger at 3 days or fewer and is otherwise muted; with no deadline text the
  // slot stays an empty View.
  if (const std::optional<DeadlineText> d = deadlineText(project, now)) {
    deadline = keyText(ui::Text(d->text)
                           .font(Font::system(10, Font::Weight::medium))
                           .lineLimit(1)
                           .foregroundStyle(d->days <= 3 ? p.danger : p.muted));
  }

  const std::int64_t overdue = project.overdue.value_or(0);
  ui::Text counts = ui::Text(ui::LocalizedStringKey("%lld offen", {project.open.value_or(0)}));
  // The overdue part is appended only from 1 on: open 4 and overdue 2 read "4 offen · 2
  // überfällig", and the counts then take the danger color.
  if (overdue >= 1) counts = counts + ui::Text(ui::LocalizedStringKey(" · %lld überfällig", {overdue}));

  return ui::HStack(
      {.alignment = ui::VerticalAlignment::center, .spacing = 9},
      {
          ProjectIcon{.icon = project.icon, .size = 26, .tint = projectColor(p, project)},
          ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 3},
                     {
                         YieldingRow(0,
                                     [&](const RowFit& fit) {
                                       return ui::HStack(
                                           {.alignment = ui::VerticalAlignment::center, .spacing = 6},
                                           {
                                               fit.name(titleText(project)
                                                            .font(Font::system(12, Font::Weight::semibold))
                                                            .lineLimit(1)),
                                               ui::Spacer(4),
                                               deadline,
                                           });
                                     }),
                         ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 7},
                                    {
                                        ProgressBar{.value = project.fraction(), .tint = p.accent, .height = 4},
                                        counts.font(Font::system(9.5, Font::Weight::medium))
                                            .foregroundStyle(overdue >= 1 ? p.danger : p.muted)
                                            .fixedSize()
                                            .lineLimit(1),
                                    }),
                     }),
      });
}

}  // namespace velloquin::project
