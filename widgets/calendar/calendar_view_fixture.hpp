// Shared set-up of the Calendar widget's view tests: timed and all-day occurrences made in
// a line, an entry at a Berlin time, and the layout dump of an entry or a single block.
//
//   using namespace velloquin::calendar_test;
//   const json d = dumpOf(entryAt("2025-03-12T10:00", {timed("a", "event", "2025-03-12T11:00",
//                                                            "2025-03-12T12:00")}), WidgetFamily::systemLarge);
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/palette.hpp"
#include "design/palette_environment.hpp"
#include "widgets/calendar/calendar_widget_view.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin::calendar::fixture {

using nlohmann::json;
using widgetkit::WidgetFamily;
namespace vt = velloquin::testing;

inline constexpr std::string_view kKind = "VelloquinKalender";

inline const Palette light = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);
inline const Palette tinted = Palette::make(ui::ColorScheme::dark, ui::WidgetRenderingMode::accented);

using testing::hex;

inline Occurrence timed(std::string id, std::string kind, const char* start, const char* end) {
  return Occurrence{.id = id,
                    .title = "Titel " + id,
                    .start = berlin(start),
                    .end = berlin(end),
                    .allDay = false,
                    .kind = std::move(kind),
                    .color = "#8fc3e8",
                    .location = std::nullopt};
}

inline Occurrence allDay(std::string id, std::string kind, const char* start, const char* end) {
  Occurrence o = timed(std::move(id), std::move(kind), start, end);
  o.allDay = true;
  return o;
}

inline CalendarEntry entryAt(const char* now, std::vector<Occurrence> occurrences) {
  return CalendarEntry{.date = berlin(now), .occurrences = std::move(occurrences), .connected = true};
}

inline json dumpOf(const CalendarEntry& entry, WidgetFamily family, ui::ColorScheme scheme = ui::ColorScheme::light,
            ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  return vt::layOut(CalendarWidgetView{entry}, vt::renderOptions(kKind, family, entry.date, scheme, mode))
      .dump;
}

inline json dumpOf(const ui::View& view, foundation::Date now,
            ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  // Outside a shell the palette must be published by hand.
  return vt::layOut(view.frame({.maxWidth = ui::infinity,
                                .maxHeight = ui::infinity,
                                .alignment = ui::Alignment::topLeading})
                        .environment<PaletteKey>(Palette::make(ui::ColorScheme::dark, mode)),
                    vt::renderOptions(kKind, WidgetFamily::systemLarge, now, ui::ColorScheme::dark, mode))
      .dump;
}

}  // namespace velloquin::calendar::fixture
