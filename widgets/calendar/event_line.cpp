/*
 * Renders one Occurrence as a row: a tinted bar, an optional symbol for the kind beside the title,
 * and a subtitle built from an optional day label and the time wording from timeText. body copies
 * the whole EventLine into its WithPalette closure, and symbol, timeText and running all work on
 * that copy. timeText relies on running, which compares now with the occurrence's span, and on
 * listedDay, which turns a timed item that began earlier into a going-on reading. The subtitle
 * gives ViewThatFits three layouts in decreasing order of richness.
 */
#include "widgets/calendar/event_line.hpp"

#include <vector>

#include "data/date_kit.hpp"
#include "design/components/yielding_row.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/calendar/event_tint.hpp"

namespace velloquin::calendar {

using ui::Font;

namespace {

// Deadlines and tasks take fixed palette colours; every other kind goes through ownColor, which
// gives primary when the palette is not full colour.
ui::Color tint(const Occurrence& occ, const Palette& p) {
  if (occ.kind == "deadline") return p.danger;
  if (occ.kind == "task") return p.faint;
  return ownColor(occ, p);
}

/// The day and time, whole, then the place, which is cut and then left out when the line
/// is short; a day and a time too long for one line take a line each.
ui::View subtitle(const std::vector<std::string>& parts, const std::string& when,
                  const std::optional<std::string>& place) {
  // First choice: time and place in one row, with YieldingRow told about one yielding item only
  // when a place exists; the place shows only while the fit allows item 0.
  std::vector<ui::View> candidates{YieldingRow(place ? 1 : 0, [&](const RowFit& fit) {
    return ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 0},
                      {keyText(ui::Text(when)), place && fit.shows(0) ? fit.name(ui::Text(*place)) : ui::EmptyView()});
  })};
  // The two-line layout exists only when both a day label and a time are present.
  if (parts.size() == 2) {
    candidates.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0.5},
                                    {keyText(ui::Text(parts[0])), keyText(ui::Text(parts[1]))}));
  }
  // Last resort is one plain Text; place already starts with " · ", so plain concatenation reads
  // correctly.
  candidates.push_back(ui::Text(when + place.value_or("")));
  // Candidates are tried for width only.
  return ui::ViewThatFits(ui::Axis::horizontal, std::move(candidates));
}

}  // namespace

// Events and any unrecognised kind get no symbol.
std::optional<std::string> EventLine::symbol() const {
  if (occ.kind == "deadline") return "flag.fill";
  if (occ.kind == "session") return "graduationcap.fill";
  if (occ.kind == "task") return "checkmark.circle";
  return std::nullopt;
}

// All-day items never count as running; the end is exclusive, so an event ending at 11:00 is over
// at 11:00.
bool EventLine::running() const { return !occ.allDay && occ.start <= now && now < occ.end; }

// For an all-day item from 10 March to an exclusive 13 March, difference gives 3 days and last is
// 12 March, so the text is "bis Mi., 12. März".
std::string EventLine::timeText() const {
  if (occ.allDay) {
    const foundation::Calendar calendar = DateKit::calendar();
    const std::optional<int> days = calendar.difference(foundation::CalendarUnit::day, occ.start, occ.end);
    // A one-day span, or one whose difference cannot be computed, reads Abgabe for deadlines and
    // Ganztägig for everything else.
    if (!days || *days < 2) return occ.kind == "deadline" ? "Abgabe" : "Ganztägig";
    // The end is exclusive: the last day is the one before it.
    const foundation::Date last =
        calendar.adding(foundation::CalendarUnit::day, -1, occ.end).value_or(occ.end);
    return "bis " + DateKit::format(last, "EEEdMMM");
  }
  // Running is checked before listedDay, so an overnight item at 01:00 reads "jetzt · bis 02:30"
  // even under the next day.
  if (running()) return "jetzt · bis " + DateKit::time(occ.end);
  if (listedDay) {
    const foundation::Calendar calendar = DateKit::calendar();
    const foundation::Date dayStart = calendar.startOfDay(*listedDay);
    // Only items that started before the listed day read as going on; 23:00–02:30 under 13 March
    // ends before the start of 14 March and gives "bis 02:30".
    if (occ.start < dayStart) {
      const std::optional<foundation::Date> nextDay = calendar.adding(foundation::CalendarUnit::day, 1, dayStart);
      if (nextDay && occ.end <= *nextDay) return "bis " + DateKit::time(occ.end);
      // An item that runs past the listed day also names its end day, e.g. "bis Fr., 14. März,
      // 12:00".
      return "bis " + DateKit::format(occ.end, "EEEdMMM") + ", " + DateKit::time(occ.end);
    }
  }
  return DateKit::time(occ.start) + " – " + DateKit::time(occ.end);
}

ui::View EventLine::body() const {
  // Copies the whole line so the closure owns its fields.
  return WithPalette([self = *this](const Palette& p) {
    const Occurrence& shown = self.occ;
    const bool isCompact = self.compact;
    const bool isTask = shown.kind == "task";
    const ui::Color color = tint(shown, p);

    std::vector<std::string> parts;
    if (self.dayLabel) parts.push_back(*self.dayLabel);
    // Tasks never show a time; without a day label their parts stay empty and no subtitle is
    // drawn.
    if (!isTask) parts.push_back(self.timeText());
    std::string when;
    // Joins the parts with " · ", e.g. "Morgen · 09:00 – 10:00".
    for (const std::string& part : parts) when += (when.empty() ? "" : " · ") + part;
    // A task without a day label has no subtitle at all, so no location either.
    std::optional<std::string> place;
    // Compact lines never show the place.
    if (!isCompact && shown.location && !parts.empty()) place = " · " + *shown.location;

    ui::View mark;
    if (const auto name = self.symbol()) {
      mark = ui::Image(*name)
                 .font(Font::system(isCompact ? 8.5 : 9.5, Font::Weight::semibold))
                 .foregroundStyle(p.legibleOnPaper(color));
    }
    ui::View subtitleLine;
    // Without parts, subtitleLine stays a default View.
    if (!parts.empty()) {
      subtitleLine = subtitle(parts, when, place)
                         .font(Font::system(isCompact ? 9.5 : 10.5))
                         .foregroundStyle(self.running() ? p.accent : p.muted)
                         .lineLimit(1);
    }
    // The bar has only a width; the row is fixed to its natural height, and the tests expect the
    // bar to be as tall as the text beside it.
    return ui::HStack(
               {.alignment = ui::VerticalAlignment::top, .spacing = 7},
               {
                   ui::RoundedRectangle(1.5, ui::CornerStyle::continuous)
                       .fill(color)
                       .frame({.width = 3})
                       .widgetAccentable(),
                   ui::VStack(
                       {.alignment = ui::HorizontalAlignment::leading, .spacing = 0.5},
                       {
                           ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4},
                                      {
                                          mark,
                                          ui::Text(shown.title)
                                              .font(Font::system(isCompact ? 11 : 12, Font::Weight::medium))
                                              .lineLimit(1),
                                      }),
                           subtitleLine,
                       }),
               })
        .fixedSize(false, true);
  });
}

}  // namespace velloquin::calendar
