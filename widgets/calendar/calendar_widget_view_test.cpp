#include "widgets/calendar/calendar_widget_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/date_kit.hpp"
#include "design/palette.hpp"
#include "design/palette_environment.hpp"
#include "design/widget_shell.hpp"
#include "widgets/calendar/agenda_list.hpp"
#include "widgets/calendar/calendar_grids.hpp"
#include "widgets/calendar/event_line.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin {
namespace {

using nlohmann::json;
using widgetkit::WidgetFamily;
namespace vt = velloquin::testing;

constexpr std::string_view kKind = "VelloquinKalender";

const Palette light = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);
const Palette tinted = Palette::make(ui::ColorScheme::dark, ui::WidgetRenderingMode::accented);

using testing::hex;

Occurrence timed(std::string id, std::string kind, const char* start, const char* end) {
  return Occurrence{.id = id,
                    .title = "Titel " + id,
                    .start = berlin(start),
                    .end = berlin(end),
                    .allDay = false,
                    .kind = std::move(kind),
                    .color = "#8fc3e8",
                    .location = std::nullopt};
}

Occurrence allDay(std::string id, std::string kind, const char* start, const char* end) {
  Occurrence o = timed(std::move(id), std::move(kind), start, end);
  o.allDay = true;
  return o;
}

CalendarEntry entryAt(const char* now, std::vector<Occurrence> occurrences) {
  return CalendarEntry{.date = berlin(now), .occurrences = std::move(occurrences), .connected = true};
}

json dumpOf(const CalendarEntry& entry, WidgetFamily family, ui::ColorScheme scheme = ui::ColorScheme::light,
            ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  return vt::layOut(CalendarWidgetView{entry}, vt::renderOptions(kKind, family, entry.date, scheme, mode))
      .dump;
}

json dumpOf(const ui::View& view, foundation::Date now,
            ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  // Outside a shell the palette must be published by hand.
  return vt::layOut(view.frame({.maxWidth = ui::infinity,
                                .maxHeight = ui::infinity,
                                .alignment = ui::Alignment::topLeading})
                        .environment<PaletteKey>(Palette::make(ui::ColorScheme::dark, mode)),
                    vt::renderOptions(kKind, WidgetFamily::systemLarge, now, ui::ColorScheme::dark, mode))
      .dump;
}

/// The days the month grid's cells link to, in grid order.
std::vector<std::string> cellDays(const json& d) {
  std::vector<std::string> days;
  for (const json* link : vt::ofKind(d, "link")) {
    const std::string url = (*link)["link"];
    // Month cells are a row high; the agenda's day headers are much lower.
    if (vt::height(*link) >= 24) days.push_back(url.substr(url.find('=') + 1));
  }
  return days;
}

TEST(CalendarWidgetView, WithoutSnapshotEveryFamilyShowsNotConnectedCompactOnlyWhenSmall) {
  for (const WidgetFamily family : widgetkit::allWidgetFamilies) {
    SCOPED_TRACE(std::string(widgetkit::familyName(family)));
    const CalendarEntry offline{.date = berlin("2025-03-12T10:00"), .occurrences = {}, .connected = false};
    const json d = dumpOf(offline, family);
    EXPECT_NE(vt::text(d, "Velloquin öffnen"), nullptr);
    EXPECT_EQ(vt::text(d, "Sobald Velloquin einmal läuft, erscheinen hier deine Daten.") != nullptr,
              family != WidgetFamily::systemSmall);
    EXPECT_EQ(d["widgetURL"], "velloquin://kalender?datum=2025-03-12");
  }
}

TEST(CalendarWidgetView, SmallListsTwoItemsWithDayLabelsButNoLocation) {
  Occurrence today = timed("a", "event", "2025-03-12T14:00", "2025-03-12T15:00");
  today.location = "Raum 2";
  const struct {
    const char* name;
    std::vector<Occurrence> occurrences;
    std::vector<std::string> subtitles;
  } cases[] = {
      {"today and tomorrow",
       {today, timed("b", "event", "2025-03-13T09:00", "2025-03-13T10:00"),
        timed("c", "event", "2025-03-13T11:00", "2025-03-13T12:00")},
       {"14:00 – 15:00", "Morgen · 09:00 – 10:00"}},
      {"three days ahead: the weekday",
       {timed("d", "event", "2025-03-15T09:00", "2025-03-15T10:00")},
       {"Samstag · 09:00 – 10:00"}},
      {"a task on another day: the day label alone",
       {allDay("e", "task", "2025-03-14T00:00", "2025-03-15T00:00")},
       {"Freitag"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json d = dumpOf(entryAt("2025-03-12T10:00", c.occurrences), WidgetFamily::systemSmall);
    std::vector<std::string> subtitles;
    for (const json* t : vt::ofKind(d, "text")) {
      if ((*t)["font"]["size"] == 9.5) subtitles.push_back((*t)["text"]);
    }
    EXPECT_EQ(subtitles, c.subtitles);
  }
  const json empty = dumpOf(entryAt("2025-03-12T10:00", {}), WidgetFamily::systemSmall);
  const json* none = vt::text(empty, "Keine Termine in den nächsten zwei Wochen");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ((*none)["color"], hex(light.muted));
  EXPECT_EQ(vt::texts(empty).front(), "MITTWOCH");
}

TEST(AgendaList, FitsDaysIntoItsHeightBudget) {
  const std::vector<Occurrence> threeToday = {timed("a", "event", "2025-03-12T11:00", "2025-03-12T12:00"),
                                              timed("b", "event", "2025-03-12T13:00", "2025-03-12T14:00"),
                                              timed("c", "event", "2025-03-12T15:00", "2025-03-12T16:00"),
                                              timed("d", "event", "2025-03-13T09:00", "2025-03-13T10:00")};
  const struct {
    const char* name;
    double height;
    std::vector<Occurrence> occurrences;
    std::vector<std::size_t> rowsPerDay;
  } cases[] = {
      {"104: the third event of the day is cut, no later day", 104, threeToday, {2}},
      {"128: one event today, one tomorrow",
       128,
       {timed("a", "event", "2025-03-12T11:00", "2025-03-12T12:00"),
        timed("b", "event", "2025-03-13T11:00", "2025-03-13T12:00")},
       {1, 1}},
      {"a day whose first row does not fit goes with its header",
       90,
       {timed("a", "event", "2025-03-12T11:00", "2025-03-12T12:00"),
        timed("b", "event", "2025-03-13T11:00", "2025-03-13T12:00")},
       {1}},
      {"a task row is cheaper and still fits there",
       90,
       {timed("a", "event", "2025-03-12T11:00", "2025-03-12T12:00"),
        allDay("t", "task", "2025-03-13T00:00", "2025-03-14T00:00")},
       {1, 1}},
      {"a later cheaper row of a cut day is not tried",
       70,
       {timed("a", "event", "2025-03-12T11:00", "2025-03-12T12:00"),
        timed("b", "event", "2025-03-12T12:00", "2025-03-12T13:00"),
        timed("t", "task", "2025-03-12T13:00", "2025-03-12T14:00")},
       {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AgendaList list{.entry = entryAt("2025-03-12T10:00", c.occurrences), .height = c.height};
    std::vector<std::size_t> rows;
    for (const AgendaDay& day : list.fitted()) rows.push_back(day.items.size());
    EXPECT_EQ(rows, c.rowsPerDay);
  }

  // In the large widget: the header "Heute" in the accent colour, two event lines.
  const json d = dumpOf(entryAt("2025-03-12T10:00", threeToday), WidgetFamily::systemLarge);
  const json* heute = vt::text(d, "Heute");
  ASSERT_NE(heute, nullptr);
  EXPECT_EQ((*heute)["color"], hex(light.accent));
  EXPECT_NE(vt::text(d, "Titel b"), nullptr);
  EXPECT_EQ(vt::text(d, "Titel c"), nullptr);
  EXPECT_EQ(vt::text(d, "Morgen"), nullptr);
  const json* header = vt::containing(d, "link", "Heute");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ((*header)["link"], "velloquin://kalender?datum=2025-03-12");

  const json none = dumpOf(entryAt("2025-03-12T10:00", {}), WidgetFamily::systemMedium);
  EXPECT_NE(vt::text(none, "Keine Termine"), nullptr);
  EXPECT_NE(vt::text(none, "In den nächsten 30 Tagen steht nichts an."), nullptr);
}

TEST(EventLine, WordsTheTimeByKindLengthAndWhetherItRuns) {
  const struct {
    const char* name;
    Occurrence occ;
    const char* now;
    std::optional<std::string> subtitle;
  } cases[] = {
      {"one-day deadline", allDay("a", "deadline", "2025-03-14T00:00", "2025-03-15T00:00"),
       "2025-03-12T10:00", "Abgabe"},
      {"one-day event", allDay("b", "event", "2025-03-14T00:00", "2025-03-15T00:00"), "2025-03-12T10:00",
       "Ganztägig"},
      {"Monday to Thursday", allDay("c", "session", "2025-03-10T00:00", "2025-03-13T00:00"),
       "2025-03-09T10:00", "bis Mi., 12. März"},
      {"all-day task: no time", allDay("d", "task", "2025-03-14T00:00", "2025-03-15T00:00"),
       "2025-03-12T10:00", std::nullopt},
      {"running", timed("e", "event", "2025-03-12T10:00", "2025-03-12T11:00"), "2025-03-12T10:15",
       "jetzt · bis 11:00"},
      {"about to start", timed("f", "event", "2025-03-12T10:00", "2025-03-12T11:00"), "2025-03-12T09:59",
       "10:00 – 11:00"},
  };
  const Palette dark = Palette::make(ui::ColorScheme::dark, ui::WidgetRenderingMode::fullColor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Occurrence occ = c.occ;
    occ.location = "Raum 2";
    const json d =
        dumpOf(EventLine{.occ = occ, .now = berlin(c.now), .dayLabel = std::nullopt, .compact = false},
               berlin(c.now));
    const auto shown = vt::texts(d);
    if (!c.subtitle) {
      EXPECT_EQ(shown, std::vector<std::string>{occ.title});  // neither time nor location
      continue;
    }
    // The time is one text, the place another after it, so the place is what gives way.
    const json* subtitle = vt::text(d, *c.subtitle);
    const json* place = vt::text(d, " · Raum 2");
    ASSERT_NE(subtitle, nullptr) << shown.back();
    ASSERT_NE(place, nullptr) << shown.back();
    EXPECT_NEAR(vt::x(*place), vt::maxX(*subtitle), 0.01);
    const bool running = std::string(c.name) == "running";
    for (const json* part : {subtitle, place}) {
      EXPECT_EQ((*part)["color"], hex(running ? dark.accent : dark.muted, ui::ColorScheme::dark));
    }
  }
}

TEST(EventLine, BarAndSymbolTakeTheKindsTintInEveryMode) {
  const auto now = berlin("2025-03-12T08:00");
  const Palette full = Palette::make(ui::ColorScheme::dark, ui::WidgetRenderingMode::fullColor);
  const struct {
    const char* kind;
    std::optional<std::string> color;
    std::optional<std::string> symbol;
    ui::Color fullColor;
    ui::Color tintedColor;
  } cases[] = {
      {"event", "#8fc3e8", std::nullopt, ui::Color::rgb(0x8FC3E8), ui::Color::primary()},
      {"event", "8fc3e", std::nullopt, full.accent, ui::Color::primary()},
      {"session", "#9dcf96", "graduationcap.fill", ui::Color::rgb(0x9DCF96), ui::Color::primary()},
      {"deadline", "#c8473c", "flag.fill", full.danger, tinted.danger},
      {"task", std::nullopt, "checkmark.circle", full.faint, tinted.faint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.color.value_or("-"));
    Occurrence occ = timed("x", c.kind, "2025-03-12T09:00", "2025-03-12T10:00");
    occ.color = c.color;
    for (const auto mode : {ui::WidgetRenderingMode::fullColor, ui::WidgetRenderingMode::accented}) {
      const json d =
          dumpOf(EventLine{.occ = occ, .now = now, .dayLabel = std::nullopt, .compact = true}, now, mode);
      const std::string expected = hex(
          mode == ui::WidgetRenderingMode::fullColor ? c.fullColor : c.tintedColor, ui::ColorScheme::dark);
      const auto bars = vt::findAll(d, [](const json& e) { return e.contains("shape"); });
      ASSERT_EQ(bars.size(), 1u);
      EXPECT_EQ((*bars[0])["color"], expected);
      EXPECT_TRUE((*bars[0]).value("accentable", false));
      const auto symbols = vt::ofKind(d, "symbol");
      ASSERT_EQ(symbols.size(), c.symbol ? 1u : 0u);
      if (c.symbol) {
        EXPECT_EQ((*symbols[0])["symbol"], *c.symbol);
        EXPECT_EQ((*symbols[0])["color"], expected);
      }
      // The bar is as tall as the lines beside it.
      const auto shown = vt::ofKind(d, "text");
      EXPECT_NEAR(vt::height(*bars[0]), vt::maxY(*shown.back()) - vt::y(*shown.front()), 0.01);
    }
  }
}

TEST(MonthGrid, LeadingDaysRowsAndTitleFollowTheMonth) {
  const struct {
    const char* now;
    std::size_t lead;
    std::size_t cells;
  } cases[] = {
      {"2025-09-10T12:00", 0, 35},  // begins on a Monday
      {"2025-06-10T12:00", 6, 42},  // begins on a Sunday
      {"2025-03-12T12:00", 5, 42},  // 31 days from a Saturday: six rows
      {"2021-02-10T12:00", 0, 28},  // 28 days from a Monday: four rows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    const CalendarEntry entry = entryAt(c.now, {});
    const json d = dumpOf(entry, WidgetFamily::systemLarge);
    const std::vector<std::string> days = cellDays(d);
    ASSERT_EQ(days.size(), c.cells);
    const std::string first = DateKit::ymd(berlin(c.now)).substr(0, 8) + "01";
    EXPECT_EQ(std::find(days.begin(), days.end(), first) - days.begin(), static_cast<long>(c.lead));
  }

  const json newYear = dumpOf(entryAt("2021-01-01T12:00", {}), WidgetFamily::systemLarge);
  EXPECT_NE(vt::text(newYear, "KW 53"), nullptr);
  EXPECT_NE(vt::text(newYear, "Januar"), nullptr);
  EXPECT_NE(vt::text(newYear, "2021"), nullptr);
  const auto shown = vt::texts(newYear);
  const std::vector<std::string> header(std::find(shown.begin(), shown.end(), "KW 53") + 1,
                                        std::find(shown.begin(), shown.end(), "KW 53") + 8);
  EXPECT_EQ(header, (std::vector<std::string>{"M", "D", "M", "D", "F", "S", "S"}));

  // Extra large: no title, the grid begins with the weekday header.
  const json wide = dumpOf(entryAt("2021-01-01T12:00", {}), WidgetFamily::systemExtraLarge);
  EXPECT_EQ(vt::text(wide, "KW 53"), nullptr);
  EXPECT_EQ(vt::text(wide, "Januar"), nullptr);
  EXPECT_EQ(cellDays(wide).size(), 35u);
}

TEST(MonthGrid, DayCellsColourPastWeekendOutsideAndToday) {
  // Wednesday 12 March 2025; dots on Sunday the 9th and on 1 April (outside the month).
  const CalendarEntry entry =
      entryAt("2025-03-12T12:00", {timed("a", "event", "2025-03-09T09:00", "2025-03-09T10:00"),
                                   timed("b", "event", "2025-04-01T09:00", "2025-04-01T10:00")});
  const json d = dumpOf(entry, WidgetFamily::systemLarge);
  auto cell = [&](const std::string& day) -> const json& {
    for (const json* link : vt::ofKind(d, "link")) {
      if ((*link)["link"] == "velloquin://kalender?datum=" + day) return *link;
    }
    throw std::runtime_error("no cell " + day);
  };
  auto number = [&](const std::string& day) -> const json& { return *vt::ofKind(cell(day), "text").front(); };
  EXPECT_EQ(number("2025-03-09")["color"], hex(light.faint));  // past Sunday: faint, not muted
  EXPECT_EQ(number("2025-03-15")["color"], hex(light.muted));  // coming Saturday
  EXPECT_EQ(number("2025-03-13")["color"], hex(light.text));
  EXPECT_EQ(number("2025-03-12")["color"], "#FFFFFF");  // today, on the accent circle
  EXPECT_EQ(number("2025-03-12")["font"]["weight"], "bold");
  // Another month's day is faint like a past one; any lighter and it no longer reads.
  EXPECT_EQ(number("2025-04-01")["color"], hex(light.faint));
  EXPECT_DOUBLE_EQ(number("2025-04-01").value("colorOpacity", 1.0), 1);
  EXPECT_DOUBLE_EQ(number("2025-03-13")["font"]["size"], 23 * 0.44);

  auto dots = [&](const std::string& day) {
    return vt::findAll(cell(day), [](const json& e) { return e.contains("shape") && vt::width(e) == 3.5; });
  };
  ASSERT_EQ(dots("2025-03-09").size(), 1u);
  EXPECT_EQ((*dots("2025-03-09")[0]).value("colorOpacity", 1.0), 1.0);
  ASSERT_EQ(dots("2025-04-01").size(), 1u);
  EXPECT_DOUBLE_EQ((*dots("2025-04-01")[0]).value("colorOpacity", 1.0), 0.4);
  EXPECT_DOUBLE_EQ(vt::height(cell("2025-03-13")), 25);
}

TEST(EventLine, AFarDayAndItsTimeTakeALineEachRatherThanLoseTheTime) {
  // Thursday 20 March is more than a week ahead: its label is weekday, day and month.
  const CalendarEntry entry =
      entryAt("2025-03-12T10:00", {timed("a", "event", "2025-03-20T14:15", "2025-03-20T15:45"),
                                   allDay("b", "event", "2025-03-21T00:00", "2025-03-24T00:00")});
  const json d = dumpOf(entry, WidgetFamily::systemSmall);
  const auto shown = vt::texts(d);
  const std::string day = DateKit::dayLabel(berlin("2025-03-20T00:00"), berlin("2025-03-12T10:00"));
  EXPECT_NE(vt::text(d, day), nullptr) << "the day on a line of its own";
  EXPECT_NE(vt::text(d, "14:15 – 15:45"), nullptr) << "the time whole on the next";
  for (const std::string& text : shown) {
    if (text.find_first_of("0123456789") != std::string::npos) {
      EXPECT_FALSE(text.ends_with("…")) << text;
    }
  }
  EXPECT_EQ(vt::drawingFaults(d, WidgetShell::kMargin), std::vector<std::string>{});
}

TEST(MonthGrid, TodaysCircleTakesTheAccentWithItsNumberLegibleOnIt) {
  // The month grid's circle is accentable (the host tints it) and stays solid; vibrant
  // draws everything white by lightness, so there a wash keeps the white number on it.
  for (const auto mode : {ui::WidgetRenderingMode::accented, ui::WidgetRenderingMode::vibrant}) {
    SCOPED_TRACE(mode == ui::WidgetRenderingMode::accented ? "accented" : "vibrant");
    const json d = dumpOf(entryAt("2025-03-12T12:00", {}), WidgetFamily::systemLarge, ui::ColorScheme::dark, mode);
    const auto circles = vt::findAll(d, [](const json& e) {
      return e.contains("shape") && e["shape"]["type"] == "circle" && std::abs(vt::width(e) - 23 * 0.82) < 0.01 &&
             e.value("colorOpacity", 1.0) > 0;
    });
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE((*circles[0]).value("accentable", false));
    // The number on it is not: the host draws it white over the accent (the bundle's
    // contrast check measures it).
    const auto numbers = vt::findAll(d, [](const json& e) {
      return e.value("kind", "") == "text" && e.value("text", "") == "12" && e["font"]["weight"] == "bold";
    });
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_FALSE((*numbers[0]).value("accentable", false));
    if (mode == ui::WidgetRenderingMode::accented) {
      EXPECT_DOUBLE_EQ((*circles[0]).value("colorOpacity", 1.0), 1);
    } else {
      EXPECT_LE((*circles[0]).value("colorOpacity", 1.0), 0.3);
    }
  }
}

TEST(WeekStrip, ShowsTheEntrysWeekFromMondayWithPastDaysFaint) {
  const json d = dumpOf(entryAt("2021-01-01T12:00", {}), WidgetFamily::systemMedium);
  std::vector<std::string> numbers;
  std::vector<std::string> colors;
  for (const json* t : vt::ofKind(d, "text")) {
    if ((*t)["font"]["size"] == 10.5 && (*t)["font"]["design"] == "rounded") {
      numbers.push_back((*t)["text"]);
      colors.push_back((*t)["color"]);
    }
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"28", "29", "30", "31", "1", "2", "3"}));
  const std::string faint = hex(light.faint);
  const std::string ink = hex(light.text);
  EXPECT_EQ(colors, (std::vector<std::string>{faint, faint, faint, faint, "#FFFFFF", ink, ink}));
  EXPECT_NE(vt::text(d, "FREITAG"), nullptr);

  // Tinted, today's number is drawn in the primary colour: its circle (never accentable)
  // turns into a light wash of it, or the number would vanish on it.
  const json tintedStrip = dumpOf(entryAt("2021-01-01T12:00", {}), WidgetFamily::systemMedium,
                                  ui::ColorScheme::dark, ui::WidgetRenderingMode::accented);
  const auto circles = vt::findAll(tintedStrip, [](const json& e) {
    return e.contains("shape") && e["shape"]["type"] == "circle" && vt::width(e) == 17 &&
           e.value("colorOpacity", 1.0) > 0;
  });
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_FALSE((*circles[0]).value("accentable", false));
  EXPECT_LE((*circles[0]).value("colorOpacity", 1.0), 0.3);
}

TEST(CalendarEntryColors, DotsFollowDisplayOrderKindAndMode) {
  std::vector<Occurrence> occurrences{timed("over", "event", "2025-03-12T08:00", "2025-03-12T09:00"),
                                      timed("later", "session", "2025-03-12T14:00", "2025-03-12T15:00"),
                                      timed("task", "task", "2025-03-12T11:00", "2025-03-12T12:00"),
                                      allDay("due", "deadline", "2025-03-12T00:00", "2025-03-13T00:00"),
                                      timed("fourth", "event", "2025-03-12T16:00", "2025-03-12T17:00")};
  occurrences[3].color = "#c8473c";
  const CalendarEntry entry = entryAt("2025-03-12T10:30", occurrences);
  const std::vector<ui::Color> today = entry.colors(entry.date, light);
  // All-day first, then by start; the slot already over is gone; at most three.
  EXPECT_EQ(today, (std::vector<ui::Color>{ui::Color::rgb(0xC8473C), light.faint, ui::Color::rgb(0x8FC3E8)}));
  EXPECT_EQ(entry.colors(entry.date, tinted),
            (std::vector<ui::Color>{ui::Color::primary(), tinted.faint, ui::Color::primary()}));
  // Another day keeps its finished timed items.
  const CalendarEntry tomorrow = entryAt("2025-03-11T10:30", entry.occurrences);
  EXPECT_EQ(tomorrow.colors(berlin("2025-03-12T00:00"), light).front(), ui::Color::rgb(0xC8473C));
  EXPECT_EQ(tomorrow.colors(berlin("2025-03-12T00:00"), light).size(), 3u);

  // The week strip shows two of them, the month grid three.
  const json strip = dumpOf(entry, WidgetFamily::systemMedium);
  const json grid = dumpOf(entry, WidgetFamily::systemLarge);
  auto dotCount = [](const json& d) {
    return vt::findAll(d,
                       [](const json& e) {
                         return e.contains("shape") && vt::width(e) == 3.5 && vt::height(e) == 3.5;
                       })
        .size();
  };
  EXPECT_EQ(dotCount(strip), 2u);
  EXPECT_EQ(dotCount(grid), 3u);
}

}  // namespace
}  // namespace velloquin
