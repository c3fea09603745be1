#include "widgets/calendar/agenda_list.hpp"

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components/empty_state.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/calendar/event_line.hpp"

namespace velloquin::calendar {

using ui::Font;

namespace {

constexpr double kDayHeader = 17;
constexpr double kTaskRow = 21;
constexpr double kEventRow = 33;
/// Below this no header with one event row fits any more.
constexpr double kRoomForADay = 38;

}  // namespace

std::vector<AgendaDay> AgendaList::fitted() const {
  double budget = height;
  std::vector<AgendaDay> result;
  for (const AgendaDay& day : entry.agenda(40, 30)) {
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
    if (taken.empty()) break;
    result.push_back(AgendaDay{day.day, std::move(taken)});
  }
  return result;
}

ui::View AgendaList::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const std::vector<AgendaDay> days = self.fitted();
    std::vector<ui::View> rows;
    if (days.empty()) {
      rows.push_back(EmptyState{.symbol = "calendar",
                                .title = "Keine Termine",
                                .message = "In den nächsten 30 Tagen steht nichts an.",
                                .compact = true});
    } else {
      const foundation::Calendar calendar = DateKit::calendar();
      for (const AgendaDay& day : days) {
        const bool today = calendar.isDateInSameDay(day.day, self.entry.date);
        const ui::Text header =
            today ? ui::Text("Heute") : ui::Text(DateKit::dayLabel(day.day, self.entry.date));
        rows.push_back(ui::Link(DeepLink::calendar(day.day), header.font(Font::system(10, Font::Weight::bold))
                                                                 .foregroundStyle(today ? p.accent : p.muted)
                                                                 .lineLimit(1)
                                                                 .padding(ui::Edges::top, 2)));
        for (const Occurrence& occ : day.items) {
          rows.push_back(
              EventLine{.occ = occ, .now = self.entry.date, .dayLabel = std::nullopt, .compact = false, .listedDay = day.day});
        }
      }
      rows.push_back(ui::Spacer(0));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, rows)
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
  });
}

}  // namespace velloquin::calendar
