/*
 * Lays out the large face of a single project as one vertical stack: title row, four figure tiles,
 * a progress block, an optional session box and the next steps. daysToDue is computed once, from
 * the due date and entry.date, and handed to both the tiles and the progress block so the two
 * agree. sessionDetails builds the session's second line and lets the room give way before the day
 * and time.
 */
#include "widgets/project/project_large.hpp"

#include "data/date_kit.hpp"
#include "design/components.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/project/stat_tile.hpp"
#include "widgets/project/next_steps.hpp"
#include "widgets/project/project_texts.hpp"
#include "widgets/project/project_views.hpp"
#include "platform/foundation/count_text.hpp"

namespace velloquin::project {

using ui::Font;
using ui::HorizontalAlignment;

namespace {

/// "Heute · 14:15 · VMP 5": the session's readable day and time, whole, then the room,
/// which is cut and then left out when the box is too narrow.
ui::View sessionDetails(const SessionBrief& session, foundation::Date now) {
  // Each part can be absent: the day label needs a date that DateKit::day accepts, and the time
  // needs to be set.
  std::vector<std::string> parts;
  if (const std::optional<foundation::Date> day = DateKit::day(session.date)) {
    parts.push_back(DateKit::dayLabel(*day, now));
  }
  if (session.time) parts.push_back(*session.time);
  std::string when;
  // Separators go only between parts: a day and a time read "Heute · 14:15", while a time alone
  // has no separator.
  for (std::size_t i = 0; i < parts.size(); ++i) when += (i == 0 ? "" : " · ") + parts[i];
  // Without a room the plain joined text is enough, and nothing needs to give way.
  if (!session.room) return ui::Text(when).lineLimit(1);
  // Present but empty parts are joined too.
  const std::string room = (parts.empty() ? "" : " · ") + *session.room;
  // One part may be dropped, and fit.shows(0) reports whether the room still fits; when and room
  // are captured by value for the closure.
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
  const std::optional<int> daysToDue = DateKit::daysFromToday(project.due, entry.date);
  // The steps limit is 4 with a session and 5 without, giving the session box's height back to one
  // more step. The final zero-minimum spacer pushes the content up.
  return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 11},
                    {
                        titleRow(),
                        figureTiles(daysToDue),
                        progressBlock(daysToDue),
                        sessionBox(),
                        NextSteps{.p = p, .project = project, .entry = entry, .limit = project.session ? 4u : 5u},
                        ui::Spacer(0),
                    });
}

// The kind "course" reads Seminar; any other kind, including none, reads Projekt.
ui::View ProjectLarge::titleRow() const {
  return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 9},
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
}

// Four tiles in fixed order: percent, open, overdue and days. Percent shows "–" when percentage
// gives nothing. Overdue turns danger from 1. Days shows a number only for today or later: 2 gives
// "2 Tage bis Abgabe" in danger, 1 gives "Tag", -4 gives "–" still labelled "Tage bis Abgabe", and
// nullopt gives "– keine Abgabe". fixedSize(false, true) keeps the row's natural height.
ui::View ProjectLarge::figureTiles(std::optional<int> daysToDue) const {
  const std::optional<std::int64_t> percent = percentage(project);
  const std::int64_t overdue = project.overdue.value_or(0);

  return ui::HStack(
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
                   .value = daysToDue && *daysToDue >= 0 ? foundation::countText(*daysToDue) : "–",
                   .label = !daysToDue ? "keine Abgabe" : *daysToDue == 1 ? "Tag bis Abgabe" : "Tage bis Abgabe",
                   .tint = daysToDue && *daysToDue >= 0 && *daysToDue <= 3 ? std::optional(p.danger) : std::nullopt},
      })
      .fixedSize(false, true);
}

// A default View serves as the empty result when progressCaption gives no caption.
ui::View ProjectLarge::progressBlock(std::optional<int> daysToDue) const {
  ui::View block;
  if (const std::optional<std::string> caption = progressCaption(project)) {
    ui::View deadline;
    const std::optional<foundation::Date> dueDay = DateKit::day(project.due);
    // A past or unparseable due date shows no deadline text; the days tile already shows "–" for a
    // past one.
    if (dueDay && daysToDue && *daysToDue >= 0) {
      deadline = ui::Text(ui::LocalizedStringKey("Abgabe %@", {DateKit::format(*dueDay, "EEEdMMM")}))
                     .font(Font::system(10, Font::Weight::medium))
                     .foregroundStyle(p.muted);
    }
    block = ui::VStack(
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
  return block;
}

ui::View ProjectLarge::sessionBox() const {
  ui::View box;
  // Without a session the box stays an empty View, and body grants one more step instead.
  if (project.session) {
    box =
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
  return box;
}

}  // namespace velloquin::project
