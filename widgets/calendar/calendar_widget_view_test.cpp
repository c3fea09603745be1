/*
 * Tests the Calendar views by rendering them through the fixture's dumpOf into JSON and querying
 * texts, colours, links and positions with the vt helpers. Each test walks a table of cases under
 * SCOPED_TRACE, so a failure names its case. Entries are built at Berlin times from timed and
 * allDay occurrences, and an occurrence with id b shows as "Titel b", which the assertions find by
 * that prefix. The tests cover the offline state, the small family's lines, how AgendaList fits
 * days into a height and counts the rest, EventLine's time wording and tint, and how a far day
 * wraps its time.
 */
#include "widgets/calendar/calendar_widget_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "design/widget_shell.hpp"
#include "widgets/calendar/agenda_list.hpp"
#include "widgets/calendar/calendar_view_fixture.hpp"
#include "widgets/calendar/event_line.hpp"

namespace velloquin::calendar {
namespace {

using namespace fixture;

// An offline entry must show the open hint in every family and the longer explanation only outside
// the small one, and it must still link to its date as datum=2025-03-12.
TEST(CalendarWidgetView, WithoutSnapshotEveryFamilyShowsNotConnectedCompactOnlyWhenSmall) {
  for (const WidgetFamily family : widgetkit::allWidgetFamilies) {
    SCOPED_TRACE(std::string(widgetkit::familyName(family)));
    const CalendarEntry offline{.date = berlin("2025-03-12T10:00"), .occurrences = {}, .connected = false};
    const json d = dumpOf(offline, family);
    EXPECT_NE(vt::text(d, "Velloquin öffnen"), nullptr);
    // Compares presence with the family test, so the explanation must be missing in the small
    // family and present in all the others.
    EXPECT_EQ(vt::text(d, "Sobald Velloquin einmal läuft, erscheinen hier deine Daten.") != nullptr,
              family != WidgetFamily::systemSmall);
    // The widget URL is set outside the family switch, so even the offline view links to the
    // entry's day.
    EXPECT_EQ(d["widgetURL"], "velloquin://kalender?datum=2025-03-12");
  }
}

// The entry is Wednesday 12 March at 10:00; two cases set Raum 2 or no place at all, and since
// small lines are compact no subtitle may contain the location.
TEST(CalendarWidgetView, SmallListsTwoItemsWithDayLabelsButNoLocation) {
  Occurrence today = timed("a", "event", "2025-03-12T14:00", "2025-03-12T15:00");
  today.location = "Raum 2";
  // Each case lists its occurrences and the exact subtitles expected in order.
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
  // In the first case the third event is expected to be absent from the subtitles.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the small family, where every EventLine is compact.
    const json d = dumpOf(entryAt("2025-03-12T10:00", c.occurrences), WidgetFamily::systemSmall);
    std::vector<std::string> subtitles;
    for (const json* t : vt::ofKind(d, "text")) {
      // Subtitles are picked out by their 9.5-point font, the compact subtitle size in EventLine,
      // so titles at 11 points are not collected.
      if ((*t)["font"]["size"] == 9.5) subtitles.push_back((*t)["text"]);
    }
    // The third case expects only "Freitag": a task shows no time, so with a day label its
    // subtitle is the label alone.
    EXPECT_EQ(subtitles, c.subtitles);
  }
  // With no occurrences the small widget shows the muted notice and still starts with the
  // upper-cased weekday.
  const json empty = dumpOf(entryAt("2025-03-12T10:00", {}), WidgetFamily::systemSmall);
  const json* none = vt::text(empty, "Keine Termine in den nächsten zwei Wochen");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ((*none)["color"], hex(light.muted));
  EXPECT_EQ(vt::texts(empty).front(), "MITTWOCH");
}

// Calls fitted() directly and compares the number of rows per day.
TEST(AgendaList, FitsDaysIntoItsHeightBudget) {
  const std::vector<Occurrence> threeToday = {timed("a", "event", "2025-03-12T11:00", "2025-03-12T12:00"),
                                              timed("b", "event", "2025-03-12T13:00", "2025-03-12T14:00"),
                                              timed("c", "event", "2025-03-12T15:00", "2025-03-12T16:00"),
                                              timed("d", "event", "2025-03-13T09:00", "2025-03-13T10:00")};
  // The 90- and 70-point cases show that a day is added only together with its first row, and that
  // fitting stops at the first row that does not fit, even when a later row would be cheaper.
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
  // fitted() returns only the days that got rows, so a cut-off day is missing from rows rather
  // than shown as 0.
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
  // The day header is wrapped in a link to its own date, so tapping "Heute" opens 12 March.
  const json* header = vt::containing(d, "link", "Heute");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ((*header)["link"], "velloquin://kalender?datum=2025-03-12");

  // In the medium family the empty agenda shows its own notice, which differs from the small
  // family's notice.
  const json none = dumpOf(entryAt("2025-03-12T10:00", {}), WidgetFamily::systemMedium);
  EXPECT_NE(vt::text(none, "Keine Termine"), nullptr);
  EXPECT_NE(vt::text(none, "In den nächsten 30 Tagen steht nichts an."), nullptr);
}

// Seven rows in all: a is running, b, c, d and n follow today, then n again and e tomorrow.
TEST(AgendaList, CountsTheRestOfTheAgendaUnderItsRows) {
  // At 10:15 one event runs, three more and a night shift follow today; the shift goes on
  // tomorrow beside one more event: seven rows in all.
  const CalendarEntry week = entryAt("2025-03-12T10:15", {timed("a", "event", "2025-03-12T10:00", "2025-03-12T11:00"),
                                                         timed("b", "event", "2025-03-12T12:00", "2025-03-12T13:00"),
                                                         timed("c", "event", "2025-03-12T14:00", "2025-03-12T15:00"),
                                                         timed("d", "event", "2025-03-12T16:00", "2025-03-12T17:00"),
                                                         timed("n", "event", "2025-03-12T23:00", "2025-03-13T02:30"),
                                                         timed("e", "event", "2025-03-13T09:00", "2025-03-13T10:00")});
  // Each family fits a different number of the seven rows, and the count line shows how many
  // remain.
  const struct {
    WidgetFamily family;
    long rows;
    std::optional<std::string> more;
  } cases[] = {
      {WidgetFamily::systemMedium, 3, "+ 4 weitere"},
      {WidgetFamily::systemLarge, 2, "+ 5 weitere"},
      {WidgetFamily::systemExtraLarge, 7, std::nullopt},
  };
  // Medium shows 3 of 7, so 4 remain; large shows 2, so 5 remain; extra large shows all 7 and must
  // draw no count.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::familyName(c.family)));
    const json d = dumpOf(week, c.family);
    const std::vector<std::string> shown = vt::texts(d);
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const std::string& s) { return s.starts_with("Titel "); }),
              c.rows);
    // The count is found by its "+ " prefix; exactly one is expected when rows are cut, and none
    // otherwise.
    const auto counts = vt::findAll(d, [](const json& e) { return e.value("text", "").starts_with("+ "); });
    ASSERT_EQ(counts.size(), c.more ? 1u : 0u);
    if (!c.more) continue;
    EXPECT_EQ((*counts[0])["text"], *c.more);
    EXPECT_EQ((*counts[0])["color"], hex(light.muted));
    // Under the last row, inside the widget.
    const auto lines = vt::findAll(d, [](const json& e) { return e.value("text", "").starts_with("Titel "); });
    // The count must sit below the last visible title, and drawingFaults must report nothing
    // within the family's margin, which is wider in extra large.
    EXPECT_GT(vt::y(*counts[0]), vt::y(*lines.back()));
    EXPECT_EQ(vt::drawingFaults(d, c.family == WidgetFamily::systemExtraLarge ? WidgetShell::kExtraLargeMargin
                                                                              : WidgetShell::kMargin),
              std::vector<std::string>{});
  }
}

// An event from 23:00 to 02:30 is listed under both days: its title twice, the full span once
// under Heute, and "bis 02:30" below the Morgen header.
TEST(AgendaList, AnOvernightEventGoesOnUnderTheNextDayRatherThanStartingAgain) {
  const json d = dumpOf(entryAt("2025-03-12T10:00", {timed("n", "event", "2025-03-12T23:00", "2025-03-13T02:30")}),
                        WidgetFamily::systemExtraLarge);
  const std::vector<std::string> shown = vt::texts(d);
  // Two titles but one full span prove that the second listing uses the going-on wording.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Titel n"), 2);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "23:00 – 02:30"), 1);
  const json* heute = vt::text(d, "Heute");
  const json* morgen = vt::text(d, "Morgen");
  const json* goesOn = vt::text(d, "bis 02:30");
  ASSERT_NE(heute, nullptr);
  ASSERT_NE(morgen, nullptr);
  ASSERT_NE(goesOn, nullptr);
  EXPECT_GT(vt::y(*goesOn), vt::y(*morgen));
}

// Renders a single EventLine in the dark palette with location Raum 2 and checks the exact
// subtitle; listedDay is set only for the cases that sit in a day list.
TEST(EventLine, WordsTheTimeByKindLengthAndWhetherItRuns) {
  const struct {
    const char* name;
    Occurrence occ;
    const char* now;
    std::optional<std::string> subtitle;
    /// The day the line is listed under, when it is part of a day list.
    const char* listed = nullptr;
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
      {"overnight, under its first day", timed("g", "event", "2025-03-12T23:00", "2025-03-13T02:30"),
       "2025-03-12T10:00", "23:00 – 02:30", "2025-03-12T00:00"},
      {"overnight, under the next day", timed("g", "event", "2025-03-12T23:00", "2025-03-13T02:30"),
       "2025-03-12T10:00", "bis 02:30", "2025-03-13T00:00"},
      {"overnight, running after midnight", timed("g", "event", "2025-03-12T23:00", "2025-03-13T02:30"),
       "2025-03-13T01:00", "jetzt · bis 02:30", "2025-03-13T00:00"},
      {"over several days, under a day between", timed("h", "session", "2025-03-12T10:00", "2025-03-14T12:00"),
       "2025-03-11T10:00", "bis Fr., 14. März, 12:00", "2025-03-13T00:00"},
  };
  // Each case checks its subtitle against this dark palette's accent or muted colour.
  const Palette dark = Palette::make(ui::ColorScheme::dark, ui::WidgetRenderingMode::fullColor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The location is set on a copy so each case gets Raum 2.
    Occurrence occ = c.occ;
    occ.location = "Raum 2";
    const json d =
        dumpOf(EventLine{.occ = occ,
                         .now = berlin(c.now),
                         .dayLabel = std::nullopt,
                         .compact = false,
                         .listedDay = c.listed ? std::optional(berlin(c.listed)) : std::nullopt},
               berlin(c.now));
    const auto shown = vt::texts(d);
    // A task has no subtitle, so only its title may be drawn.
    if (!c.subtitle) {
      EXPECT_EQ(shown, std::vector<std::string>{occ.title});  // neither time nor location
      continue;
    }
    // The time is one text, the place another after it, so the place is what gives way.
    const json* subtitle = vt::text(d, *c.subtitle);
    const json* place = vt::text(d, " · Raum 2");
    ASSERT_NE(subtitle, nullptr) << shown.back();
    ASSERT_NE(place, nullptr) << shown.back();
    // The place starts where the time text ends, which shows they are separate texts side by side
    // and the place can give way alone.
    EXPECT_NEAR(vt::x(*place), vt::maxX(*subtitle), 0.01);
    // Running is taken from the case name, which covers "running" and the after-midnight case;
    // both texts then take the accent, and otherwise the muted colour.
    const bool running = std::string(c.name).starts_with("running") || std::string(c.name).ends_with("after midnight");
    for (const json* part : {subtitle, place}) {
      EXPECT_EQ((*part)["color"], hex(running ? dark.accent : dark.muted, ui::ColorScheme::dark));
    }
  }
}

// In full colour, own colours show as given and a five-digit colour falls back to the accent; in
// accented mode own colours become primary while deadlines and tasks keep their tinted palette
// colours.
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
      // The bar is the only shape in the dump, and it must be marked accentable.
      const auto bars = vt::findAll(d, [](const json& e) { return e.contains("shape"); });
      ASSERT_EQ(bars.size(), 1u);
      EXPECT_EQ((*bars[0])["color"], expected);
      EXPECT_TRUE((*bars[0]).value("accentable", false));
      const auto symbols = vt::ofKind(d, "symbol");
      // The symbol count follows the kind: plain events have none.
      ASSERT_EQ(symbols.size(), c.symbol ? 1u : 0u);
      if (c.symbol) {
        EXPECT_EQ((*symbols[0])["symbol"], *c.symbol);
        EXPECT_EQ((*symbols[0])["color"], expected);
      }
      // The bar is as tall as the lines beside it.
      const auto shown = vt::ofKind(d, "text");
      // The bar's height must equal the span from the top of the first text to the bottom of the
      // last.
      EXPECT_NEAR(vt::height(*bars[0]), vt::maxY(*shown.back()) - vt::y(*shown.front()), 0.01);
    }
  }
}

// 20 March is more than a week after 12 March, so its long day label and its time must go on
// separate lines in the small widget.
TEST(EventLine, AFarDayAndItsTimeTakeALineEachRatherThanLoseTheTime) {
  // Thursday 20 March is more than a week ahead: its label is weekday, day and month.
  const CalendarEntry entry =
      entryAt("2025-03-12T10:00", {timed("a", "event", "2025-03-20T14:15", "2025-03-20T15:45"),
                                   allDay("b", "event", "2025-03-21T00:00", "2025-03-24T00:00")});
  const json d = dumpOf(entry, WidgetFamily::systemSmall);
  const auto shown = vt::texts(d);
  // The expected label comes from DateKit itself, so the test does not fix its wording.
  const std::string day = DateKit::dayLabel(berlin("2025-03-20T00:00"), berlin("2025-03-12T10:00"));
  EXPECT_NE(vt::text(d, day), nullptr) << "the day on a line of its own";
  EXPECT_NE(vt::text(d, "14:15 – 15:45"), nullptr) << "the time whole on the next";
  // No text that contains a digit may end in an ellipsis, so neither the time nor a date is cut.
  for (const std::string& text : shown) {
    if (text.find_first_of("0123456789") != std::string::npos) {
      EXPECT_FALSE(text.ends_with("…")) << text;
    }
  }
  EXPECT_EQ(vt::drawingFaults(d, WidgetShell::kMargin), std::vector<std::string>{});
}

}  // namespace
}  // namespace velloquin::calendar
