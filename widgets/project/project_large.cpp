#include "widgets/project/project_large.hpp"

#include "data/date_kit.hpp"
#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/next_steps.hpp"
#include "widgets/project/project_texts.hpp"
#include "widgets/project/project_views.hpp"
#include "widgets/project/stat_tile.hpp"
#include "platform/foundation/count_text.hpp"

namespace velloquin::project {

using ui::Font;
using ui::HorizontalAlignment;

namespace {

/// "Heute · 14:15 · VMP 5": the session's readable day and time, whole, then the room,
/// which is cut and then left out when the box is too narrow.
ui::View sessionDetails(const SessionBrief& session, foundation::Date now) {
  std::vector<std::string> parts;
  if (const std::optional<foundation::Date> day = DateKit::day(session.date)) {
    parts.push_back(DateKit::dayLabel(*day, now));
  }
  if (session.time) parts.push_back(*session.time);
  std::string when;
  for (std::size_t i = 0; i < parts.size(); ++i) when += (i == 0 ? "" : " · ") + parts[i];
  if (!session.room) return ui::Text(when).lineLimit(1);
  // Present but empty parts are joined too.
  const std::string room = (parts.empty() ? "" : " · ") + *session.room;
  return YieldingRow(1, [when, room](const RowFit& fit) {
    return ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 0},
                      {
                          when.empty() ? ui::EmptyView() : keyText(ui::Text(when)),
                          fit.shows(0) ? fit.name(ui::Text(room).lineLimit(1)) : ui::EmptyView(),
                      });
  });
}

}  // namespace

ui::View ProjectLarge::body() const {
  const std::optional<int> dd = DateKit::daysFromToday(project.due, entry.date);
  const std::optional<std::int64_t> percent = percentage(project);
  const std::int64_t overdue = project.overdue.value_or(0);

  const ui::View header =
      ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 9},
                 {
                     ProjectIcon{.icon = project.icon, .size = 30, .tint = projectColor(p, project)},
                     ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                                {
                                    titleText(project)
                                        .font(Font::system(15, Font::Weight::semibold, Font::Design::serif))
                                        .lineLimit(1),
                                    (project.kind == "course" ? ui::Text("Seminar") : ui::Text("Projekt"))
                                        .font(Font::system(10, Font::Weight::medium))
                                        .foregroundStyle(p.muted),
                                }),
                     ui::Spacer(),
                 });

  const ui::View figures = ui::HStack(
      {.alignment = ui::VerticalAlignment::center, .spacing = 7},
      {
          StatTile{.p = p,
                   .value = percent ? foundation::countText(*percent) + " %" : "–",
                   .label = project.progress ? "geschrieben" : "erledigt"},
          StatTile{.p = p, .value = foundation::countText(project.open.value_or(0)), .label = "offen"},
          StatTile{.p = p,
                   .value = foundation::countText(overdue),
                   .label = "überfällig",
                   .tint = overdue >= 1 ? std::optional(p.danger) : std::nullopt},
          StatTile{.p = p,
                   .value = dd && *dd >= 0 ? foundation::countText(*dd) : "–",
                   .label = !dd ? "keine Abgabe" : *dd == 1 ? "Tag bis Abgabe" : "Tage bis Abgabe",
                   .tint = dd && *dd >= 0 && *dd <= 3 ? std::optional(p.danger) : std::nullopt},
      })
      .fixedSize(false, true);

  ui::View progressBlock;
  if (const std::optional<std::string> caption = progressCaption(project)) {
    ui::View deadline;
    const std::optional<foundation::Date> dueDay = DateKit::day(project.due);
    if (dueDay && dd && *dd >= 0) {
      deadline = ui::Text(ui::LocalizedStringKey("Abgabe %@", {DateKit::format(*dueDay, "EEEdMMM")}))
                     .font(Font::system(10, Font::Weight::medium))
                     .foregroundStyle(p.muted);
    }
    progressBlock = ui::VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 4},
        {
            ProgressBar{.value = project.fraction(), .tint = p.accent, .height = 5},
            ui::HStack({.alignment = ui::VerticalAlignment::center},
                       {
                           ui::Text(*caption).font(Font::system(10, Font::Weight::regular)).foregroundStyle(p.muted),
                           ui::Spacer(),
                           deadline,
                       }),
        });
  }

  ui::View sessionBox;
  if (project.session) {
    sessionBox =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8},
                   {
                       ui::Image("graduationcap.fill")
                           .font(Font::system(12))
                           .foregroundStyle(p.accent)
                           .widgetAccentable(),
                       ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                                  {
                                      ui::Text(sessionTitle(*project.session))
                                          .font(Font::system(11.5, Font::Weight::semibold))
                                          .lineLimit(1),
                                      sessionDetails(*project.session, entry.date)
                                          .font(Font::system(10, Font::Weight::regular))
                                          .foregroundStyle(p.muted)
                                          .lineLimit(1),
                                  }),
                       ui::Spacer(0),
                   })
            .padding(8)
            .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(p.accentSoft));
  }

  return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 11},
                    {
                        header,
                        figures,
                        progressBlock,
                        sessionBox,
                        NextSteps{.p = p, .project = project, .entry = entry, .limit = project.session ? 4u : 5u},
                        ui::Spacer(0),
                    });
}

}  // namespace velloquin::project
