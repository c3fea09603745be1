#include "widgets/calendar/calendar_grids.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "widgets/calendar/event_tint.hpp"
#include "widgets/calendar/calendar_view_fixture.hpp"

namespace velloquin::calendar {
namespace {

using namespace fixture;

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

TEST(CalendarEntryColors, ManyDaysAtOnceGiveEachDaysOwnFirstThree) {
  // Each item its own colour, so order shows; over today, ties, more than three a day,
  // spans across days and the month's end, and the short day of the clock change.
  std::vector<Occurrence> occurrences{
      timed("over", "event", "2025-03-12T08:00", "2025-03-12T09:00"),
      timed("tie-a", "event", "2025-03-12T14:00", "2025-03-12T15:00"),
      timed("task", "task", "2025-03-12T11:00", "2025-03-12T12:00"),
      allDay("due", "deadline", "2025-03-12T00:00", "2025-03-13T00:00"),
      timed("tie-b", "session", "2025-03-12T14:00", "2025-03-12T16:00"),
      timed("overnight", "event", "2025-03-13T23:00", "2025-03-14T01:00"),
      allDay("fortnight", "event", "2025-02-20T00:00", "2025-03-06T00:00"),
      timed("until-midnight", "event", "2025-03-20T20:00", "2025-03-21T00:00"),
      timed("short-day", "event", "2025-03-30T23:30", "2025-03-31T00:30"),
      allDay("month-end", "event", "2025-03-31T00:00", "2025-04-08T00:00"),
      timed("early", "event", "2025-03-12T07:00", "2025-03-12T07:30"),
  };
  for (std::size_t i = 0; i < occurrences.size(); ++i) {
    occurrences[i].color = "#" + std::to_string(100000 + i * 70001).substr(0, 6);
  }
  for (const char* now : {"2025-03-12T10:30", "2025-03-31T12:00"}) {
    SCOPED_TRACE(now);
    const CalendarEntry entry = entryAt(now, occurrences);
    const foundation::Calendar calendar = DateKit::calendar();
    const foundation::Date gridStart = berlin("2025-02-24T00:00");  // the month grid of March
    std::vector<foundation::Date> days;
    for (int i = 0; i < 42; ++i) days.push_back(calendar.adding(foundation::CalendarUnit::day, i, gridStart).value());
    const auto all = entry.colorsOfDays(days, light);
    ASSERT_EQ(all.size(), days.size());
    std::size_t dots = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
      std::vector<ui::Color> expected;
      for (const Occurrence& occ : entry.on(days[d])) {
        if (expected.size() == 3) break;
        expected.push_back(occ.kind == "task" ? light.faint : ownColor(occ, light));
      }
      EXPECT_EQ(all[d], expected) << DateKit::ymd(days[d]);
      dots += expected.size();
    }
    EXPECT_GT(dots, 20u);  // the case is not empty
  }
}

}  // namespace
}  // namespace velloquin::calendar
