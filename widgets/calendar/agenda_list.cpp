/*
 * Fits the entry's agenda (up to 40 items over 30 days) to a point budget and renders it. fitted
 * charges each day a header and each item a row cost, in order, and stops at the first row that no
 * longer fits. body then offers ViewThatFits one list per length, each one row shorter and
 * counting one more hidden item, so the frame picks the longest list that fits.
 */
#include "widgets/calendar/agenda_list.hpp"

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components/empty_state.hpp"
#include "design/components/more_rows.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/calendar/event_line.hpp"

namespace velloquin::calendar {

using ui::Font;

namespace {

// The 38 of kRoomForADay is 17 + 21: a header with one task row, the cheapest day there is.
constexpr double kDayHeader = 17;
constexpr double kTaskRow = 21;
constexpr double kEventRow = 33;
/// Below this no header with one event row fits any more.
constexpr double kRoomForADay = 38;


std::size_t rowsOf(const std::vector<AgendaDay>& days) {
  std::size_t rows = 0;
  for (const AgendaDay& day : days) rows += day.items.size();
  return rows;
}

/// `days` without their last row, and without a day that has no row left.
std::vector<AgendaDay> withoutLastRow(std::vector<AgendaDay> days) {
  // fitted never yields an empty day, so the last day always has a row to pop.
  if (days.empty()) return days;
  days.back().items.pop_back();
  if (days.back().items.empty()) days.pop_back();
  return days;
}

}  // namespace

std::vector<AgendaDay> AgendaList::fitted() const { return fitted(entry.agenda(40, 30)); }

std::vector<AgendaDay> AgendaList::fitted(const std::vector<AgendaDay>& agenda) const {
  double budget = height;
  std::vector<AgendaDay> result;
  for (const AgendaDay& day : agenda) {
    // Example, height 128: the header leaves 111, two events leave 45, a task leaves 24; a next
    // event of 33 stops the day, and 24 < 38 ends the list.
    if (budget < kRoomForADay) break;
    budget -= kDayHeader;
    std::vector<Occurrence> taken;
    for (const Occurrence& occ : day.items) {
      const double cost = occ.kind == "task" ? kTaskRow : kEventRow;
      // Rows keep their order: a later, cheaper row is not squeezed in.
      if (cost > budget) break;
      taken.push_back(occ);
      budget -= cost;
    }
    // A row that does not fit leaves under 38 points, so no later day starts either; the result is
    // always a leading part of the agenda, which the hidden count in body relies on.
    if (taken.empty()) break;
    result.push_back(AgendaDay{day.day, std::move(taken)});
  }
  return result;
}

ui::View AgendaList::body() const {
  return WithPalette([self = *this](const Palette& p) {
    // The agenda is fetched once and handed to fitted, so the rows and the hidden count come from
    // one list.
    const std::vector<AgendaDay> agenda = self.entry.agenda(40, 30);
    const std::vector<AgendaDay> days = self.fitted(agenda);
    if (days.empty()) {
      return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                        {EmptyState{.symbol = "calendar",
                                    .title = "Keine Termine",
                                    .message = "In den nächsten 30 Tagen steht nichts an.",
                                    .compact = true}})
          .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
    }
    // The rest of the agenda is counted under the rows; should the count not fit below
    // the budget's rows, the last of them gives way to it.
    const std::size_t listed = rowsOf(agenda);
    std::vector<ui::View> candidates;
    // Example: 10 agenda rows with 3 fitted gives lists of 3, 2 and 1 rows hiding 7, 8 and 9.
    for (std::vector<AgendaDay> shown = days; !shown.empty(); shown = withoutLastRow(std::move(shown))) {
      candidates.push_back(self.list(shown, static_cast<std::int64_t>(listed - rowsOf(shown)), p));
      // With nothing hidden, the full list is the only candidate.
      if (rowsOf(shown) == listed) break;
    }
    return ui::ViewThatFits(std::move(candidates))
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
  });
}

ui::View AgendaList::list(const std::vector<AgendaDay>& days, std::int64_t hidden, const Palette& p) const {
  const foundation::Calendar calendar = DateKit::calendar();
  std::vector<ui::View> rows;
  for (const AgendaDay& day : days) {
    const bool today = calendar.isDateInSameDay(day.day, entry.date);
    const ui::Text header = today ? ui::Text("Heute") : ui::Text(DateKit::dayLabel(day.day, entry.date));
    rows.push_back(ui::Link(DeepLink::calendar(day.day), header.font(Font::system(10, Font::Weight::bold))
                                                             .foregroundStyle(today ? p.accent : p.muted)
                                                             .lineLimit(1)
                                                             .padding(ui::Edges::top, 2)));
    for (const Occurrence& occ : day.items) {
      rows.push_back(
          EventLine{.occ = occ, .now = entry.date, .dayLabel = std::nullopt, .compact = false, .listedDay = day.day});
    }
  }
  rows.push_back(MoreRows{.count = hidden});
  rows.push_back(ui::Spacer(0));
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, rows);
}

}  // namespace velloquin::calendar
