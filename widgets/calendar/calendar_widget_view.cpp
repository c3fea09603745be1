/*
 * Builds the Calendar widget's view tree from a CalendarEntry and picks one of four layouts by the
 * widget family it reads from the environment. WidgetShell hands a Palette to the layout builders.
 * A disconnected entry goes to NotConnected before any family layout is built. The small layout
 * lists compact EventLines itself and lets ViewThatFits fall back to one line. The larger layouts
 * combine dateBlock, WeekStrip, MonthGrid and AgendaList, with a fixed agenda height for each
 * family, and the whole widget links to the calendar at the entry's date.
 */
#include "widgets/calendar/calendar_widget_view.hpp"

#include <unicode/unistr.h>

#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components/hairline.hpp"
#include "design/components/not_connected.hpp"
#include "design/palette_environment.hpp"
#include "design/widget_shell.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/calendar/agenda_list.hpp"
#include "widgets/calendar/calendar_grids.hpp"
#include "widgets/calendar/event_line.hpp"

namespace velloquin::calendar {

using ui::Font;
using ui::HorizontalAlignment;
using ui::VerticalAlignment;

namespace {

// Upper-cases through ICU with DateKit's locale rather than char by char, so letters outside ASCII
// and locale case rules are handled; the small widget's first text is expected to read "MITTWOCH".
std::string upperCased(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper(DateKit::locale()).toUTF8String(out);
  return out;
}

/// The weekday over the day of the month and the short month name.
ui::View dateBlock(const CalendarEntry& entry, const Palette& p, double big) {
  // The weekday is accent-coloured and marked accentable; the day number uses size big and the
  // month 36% of it, on a shared first baseline, so with big 34 the month is about 12.2 points.
  return ui::VStack(
      {.alignment = HorizontalAlignment::leading, .spacing = 0},
      {
          ui::Text(upperCased(DateKit::format(entry.date, "EEEE")))
              .font(Font::system(10, Font::Weight::bold))
              .tracking(0.5)
              .foregroundStyle(p.accent)
              .widgetAccentable(),
          ui::HStack({.alignment = VerticalAlignment::firstTextBaseline, .spacing = 5},
                     {
                         ui::Text(DateKit::format(entry.date, "d"))
                             .font(Font::system(big, Font::Weight::regular, Font::Design::serif)),
                         ui::Text(DateKit::format(entry.date, "MMM"))
                             .font(Font::system(big * 0.36, Font::Weight::medium, Font::Design::serif))
                             .foregroundStyle(p.muted),
                     }),
      });
}

/// A thin vertical rule between two columns.
ui::View separator(const Palette& p) { return ui::Rectangle().fill(p.line).frame({.width = 0.5}); }

// Turns every item of entry.agenda(2, 14) into a compact EventLine under the date block; when not
// all of them fit, only the first line is kept.
ui::View small(const CalendarEntry& entry, const Palette& p) {
  const foundation::Calendar calendar = DateKit::calendar();
  std::vector<ui::View> lines;
  for (const AgendaDay& day : entry.agenda(2, 14)) {
    for (const Occurrence& occ : day.items) {
      // Items on the entry's own day get no label; items on later days get DateKit's label
      // relative to the entry date, for example "Morgen · 09:00 – 10:00" in the tests.
      const bool today = calendar.isDateInSameDay(day.day, entry.date);
      const std::optional<std::string> label =
          today ? std::nullopt : std::optional(DateKit::dayLabel(day.day, entry.date));
      // listedDay lets a timed item carried over from an earlier day read as going on instead of
      // showing its start again.
      lines.push_back(EventLine{.occ = occ, .now = entry.date, .dayLabel = label, .compact = true, .listedDay = day.day});
    }
  }
  // Takes its lines by value so each candidate owns its copy and can move the lines in; the column
  // is pinned top-leading in a frame with unlimited width and height.
  const auto column = [&](std::vector<ui::View> shown) {
    std::vector<ui::View> parts{dateBlock(entry, p, 34), ui::Spacer(0)};
    for (ui::View& line : shown) parts.push_back(std::move(line));
    return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 6}, parts)
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
  };
  // With nothing listed, the date block stays and a muted notice of at most two lines replaces the
  // lines.
  if (lines.empty()) {
    return column({ui::Text("Keine Termine in den nächsten zwei Wochen")
                       .font(Font::system(10.5))
                       .foregroundStyle(p.muted)
                       .lineLimit(2)});
  }
  // A far day with its time takes two lines; then only the first line fits under the date.
  std::vector<ui::View> candidates{column(lines)};
  // The one-line fallback is added only when there are two or more lines, since with one line it
  // would equal the first candidate.
  if (lines.size() > 1) candidates.push_back(column({lines.front()}));
  // The full list comes first, so it wins whenever it fits and the single first line is used
  // otherwise.
  return ui::ViewThatFits(std::move(candidates));
}

// Date block and week strip share a 124-point column, then a thin rule and the agenda fitted into
// 128 points; for a seven-row week the test expects three rows and "+ 4 weitere".
ui::View medium(const CalendarEntry& entry, const Palette& p) {
  return ui::HStack({.alignment = VerticalAlignment::top, .spacing = 16},
                    {
                        ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 8},
                                   {dateBlock(entry, p, 36), ui::Spacer(0), WeekStrip{.entry = entry}})
                            .frame({.width = 124}),
                        separator(p),
                        AgendaList{.entry = entry, .height = 128},
                    });
}

// Takes no Palette, since the grid and the agenda read their colours themselves; under the titled
// grid the agenda gets 104 points, which in the tests cuts the third event of a day.
ui::View large(const CalendarEntry& entry) {
  return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                    {
                        MonthGrid{.entry = entry, .cell = 23, .showTitle = true},
                        Hairline{},
                        AgendaList{.entry = entry, .height = 104},
                    });
}

// Both columns take unlimited width so they share the space; AgendaList's body is called directly
// so the frame can be applied, and 330 points hold all seven rows of the test week with no count
// line.
ui::View extraLarge(const CalendarEntry& entry, const Palette& p) {
  return ui::HStack({.alignment = VerticalAlignment::top, .spacing = 20},
                    {
                        ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                                   {
                                       dateBlock(entry, p, 36),
                                       MonthGrid{.entry = entry, .cell = 27, .showTitle = false},
                                       ui::Spacer(0),
                                   })
                            .frame({.maxWidth = ui::infinity}),
                        separator(p),
                        AgendaList{.entry = entry, .height = 330}.body().frame({.maxWidth = ui::infinity}),
                    });
}

}  // namespace

// The family is read inside WithEnvironment because it is known only when the view is drawn; entry
// is copied into both closures so they outlive this call.
ui::View CalendarWidgetView::body() const {
  return ui::WithEnvironment([entry = entry](const ui::EnvironmentValues& env) {
           const ui::WidgetFamily family = env.widgetFamily;
           return WidgetShell([entry, family](const Palette& p) -> ui::View {
                    // This check comes first, so no family layout is ever built for a disconnected
                    // entry; only the small family gets the compact notice.
                    if (!entry.connected) return NotConnected{.diagnosis = entry.diagnosis, .compact = family == ui::WidgetFamily::systemSmall};
                    if (family == ui::WidgetFamily::systemSmall) return small(entry, p);
                    if (family == ui::WidgetFamily::systemMedium) return medium(entry, p);
                    if (family == ui::WidgetFamily::systemExtraLarge) return extraLarge(entry, p);
                    // systemLarge, and any family not matched above, falls through to the large
                    // layout.
                    return large(entry);
                  })
               .body();
         })
      .widgetURL(DeepLink::calendar(entry.date));
}

}  // namespace velloquin::calendar
