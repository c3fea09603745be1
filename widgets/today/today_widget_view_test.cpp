/*
 * Checks TodayWidgetView by laying it out per family through the fixture's dumpOf and reading the
 * JSON dump: texts shown, fonts, colours, frames and the results of hit tests. Small helpers build
 * due items and entries and look for or count texts. The cases cover the not-connected and no-plan
 * states, small's choice of main part, medium's row budget and counts, how large and extra large
 * cut slots and due rows, a night shift carried past midnight, the extra-large columns, the large
 * header details, and the tap targets. Most cases run at the fixture's Wednesday at 10:30, with
 * working hours 9:00–17:00.
 */
#include "widgets/today/today_widget_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "design/widget_shell.hpp"
#include "platform/ui/render/hit_testing.hpp"
#include "platform/ui/stacks.hpp"
#include "widgets/today/slot_style.hpp"
#include "widgets/today/today_view_fixture.hpp"

namespace velloquin::today {
namespace {

using namespace fixture;

// Ids "t1", "t2" … and titles "Aufgabe 1" …; with everyOtherLate the odd ones are late, so 5 items
// give late items 1, 3 and 5.
std::vector<DueBrief> dueItems(int count, bool everyOtherLate = false) {
  std::vector<DueBrief> items;
  for (int i = 1; i <= count; ++i) {
    items.push_back(
        DueBrief{"t" + std::to_string(i), "Aufgabe " + std::to_string(i), everyOtherLate && i % 2 == 1});
  }
  return items;
}

// No plan at all; connected chooses between the not-connected state and the empty state.
TodayEntry withoutPlan(foundation::Date now, bool connected) {
  TodayEntry entry;
  entry.date = now;
  entry.connected = connected;
  return entry;
}

// A connected entry with a plan, drawn at now; stale defaults to off.
TodayEntry entryFor(DayPlan p, foundation::Date now, bool stale = false) {
  return TodayEntry{.date = now, .plan = std::move(p), .connected = true, .stale = stale};
}

bool contains(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

// rfind at position 0 only matches at the start, so this counts texts that begin with prefix.
std::size_t countStartingWith(const std::vector<std::string>& all, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

// Runs the two plan-less states in every family; only small is compact.
TEST(TodayWidgetView, WithoutSnapshotOrPlanShowsTheMatchingStateCompactOnlyWhenSmall) {
  const std::string notConnectedMessage = "Sobald Velloquin einmal läuft, erscheinen hier deine Daten.";
  const std::string noPlanMessage = "Öffne in Velloquin einmal den Kalender – dann erscheint hier dein Tag.";
  for (const WidgetFamily family : widgetkit::allWidgetFamilies) {
    SCOPED_TRACE(std::string(widgetkit::familyName(family)));
    const bool small = family == WidgetFamily::systemSmall;

    // Both forms of the not-connected state offer the button to open the app; only the full form
    // adds the long message.
    const auto offline = vt::texts(dumpOf(withoutPlan(wednesday(), false), family));
    EXPECT_TRUE(contains(offline, "Velloquin öffnen"));
    EXPECT_EQ(contains(offline, notConnectedMessage), !small);

    const json empty = dumpOf(withoutPlan(wednesday(), true), family);
    const json* title = vt::text(empty, "Mein Tag");
    ASSERT_NE(title, nullptr);
    // The compact header title is 12.5 points, the full one 14.
    EXPECT_EQ((*title)["font"]["size"], small ? 12.5 : 14);
    EXPECT_EQ(contains(vt::texts(empty), noPlanMessage), !small);
  }
}

// The three main parts of the small layout, in order of preference.
TEST(TodayWidgetView, SmallShowsTheHeroOrTheFirstDueItemOrTheFreeFigure) {
  const auto now = wednesday();
  {
    SCOPED_TRACE("a slot running now: hero and the free line above the bar");
    const json d =
        dumpOf(entryFor(plan({slot("10:00", "11:00", "Seminar")}), now), WidgetFamily::systemSmall);
    const auto shown = vt::texts(d);
    EXPECT_TRUE(contains(shown, "JETZT"));
    EXPECT_TRUE(contains(shown, "Seminar"));
    // From 10:30 to 17:00 is 6.5 hours, less the half hour left of the seminar, which leaves "6
    // h".
    const json* freeLine = vt::text(d, "6 h frei bis 17 Uhr");
    ASSERT_NE(freeLine, nullptr);
    // The bar comes 5 below the line; its now marker reaches 3 beyond the 4-point bar.
    const auto marker =
        vt::findAll(d, [](const json& e) { return e.contains("shape") && vt::width(e) == 1.5; });
    // The 4-point capsule is the day bar itself; the 1.5-wide shape found above is its now marker.
    const auto bars = vt::findAll(d, [](const json& e) {
      return e.contains("shape") && e["shape"]["type"] == "capsule" && vt::height(e) == 4;
    });
    ASSERT_EQ(marker.size(), 1u);
    ASSERT_EQ(bars.size(), 1u);
    // The free line's 5-point bottom padding is the whole gap down to the marker.
    EXPECT_DOUBLE_EQ(vt::maxY(*freeLine) + 5, vt::y(*marker[0]));
    EXPECT_DOUBLE_EQ(vt::y(*bars[0]), vt::y(*marker[0]) + 3);
  }
  {
    SCOPED_TRACE("no slot left, but due items: the first due row, red when late");
    // The 8:00–9:00 slot is over at 10:30, so there is no hero; "Aufgabe 1" is late.
    const json d = dumpOf(entryFor(plan({slot("8:00", "9:00", "Vorbei")}, dueItems(2, true)), now),
                          WidgetFamily::systemSmall);
    // The exact list shows one due row, no free line and no text on the bar.
    EXPECT_EQ(vt::texts(d), (std::vector<std::string>{"Mein Tag", "FÄLLIG", "Aufgabe 1"}));
    EXPECT_EQ((*vt::text(d, "Aufgabe 1"))["color"], hex(light.danger));
    // Only the one due row's tick circle is a button.
    EXPECT_EQ(vt::ofKind(d, "button").size(), 1u);
  }
  {
    SCOPED_TRACE("neither: the free figure of size 26");
    // An empty plan shows the whole 10:30–17:00 as "6,5 h".
    const json d = dumpOf(entryFor(plan({}), now), WidgetFamily::systemSmall);
    EXPECT_EQ(vt::texts(d), (std::vector<std::string>{"Mein Tag", "6,5 h", "frei bis 17 Uhr"}));
    EXPECT_EQ((*vt::text(d, "6,5 h"))["font"]["size"], 26);
  }
}

TEST(TodayWidgetView, MediumListsUpToFourRowsAfterTheHeroWithRoomForADueItem) {
  const auto now = wednesday();
  // Seminar runs at 10:30 and becomes the hero; four slots follow and two items are due.
  const DayPlan busy =
      plan({slot("10:00", "11:00", "Seminar"), slot("11:00", "12:00", "Lesen", "plan"),
            slot("13:00", "14:00", "Schreiben", "plan"), slot("15:00", "16:00", "Sprechstunde", "ext"),
            slot("16:00", "17:00", "Korrektur", "plan")},
           dueItems(2));
  const json d = dumpOf(entryFor(busy, now), WidgetFamily::systemMedium);
  const auto shown = vt::texts(d);
  EXPECT_TRUE(contains(shown, "JETZT"));
  EXPECT_TRUE(contains(shown, "DANACH"));
  for (const char* listed : {"11:00", "13:00", "15:00"}) EXPECT_TRUE(contains(shown, listed)) << listed;
  EXPECT_FALSE(contains(shown, "16:00"));         // only three slots after the hero
  // Three slot rows leave room for one due row, hence a single tick button.
  EXPECT_EQ(vt::ofKind(d, "button").size(), 1u);  // 4 − 3 due rows
  EXPECT_TRUE(contains(shown, "Aufgabe 1"));
  EXPECT_FALSE(contains(shown, "Aufgabe 2"));

  // Right column: "FÄLLIG" sits 8 + 2 below the last slot row, all of it right of the 140 column.
  const json* due = vt::text(d, "FÄLLIG");
  const json* lastSlot = vt::text(d, "Sprechstunde");
  ASSERT_NE(due, nullptr);
  ASSERT_NE(lastSlot, nullptr);
  // 8 points of stack spacing plus the 2-point padding, with half a point of tolerance.
  EXPECT_GE(vt::y(*due), vt::maxY(*lastSlot) + 10 - 0.5);
  EXPECT_DOUBLE_EQ(vt::x(*due), 16 + 140 + 16);
  // Nothing may overflow or cross the shell margin.
  EXPECT_TRUE(vt::drawingFaults(d, WidgetShell::kMargin).empty());
}

TEST(TodayWidgetView, MediumCountsBesideEachLabelTheRowsItLeavesOut) {
  // At 10:30 "Seminar" runs as the hero; the slots after it and the due items compete
  // for four rows.
  const auto following = [](int count) {
    // Seminar is always the hero; count blocks follow it an hour apart, each 45 minutes long.
    std::vector<PlanSlot> slots{slot("10:00", "11:00", "Seminar")};
    for (int i = 0; i < count; ++i) slots.push_back(slot(std::to_string(11 + i) + ":00", std::to_string(11 + i) + ":45", "Block " + std::to_string(i)));
    return slots;
  };
  // Four rows in all: 4 following and 2 due give 3 + 1 with "+ 1" each; 2 slots and 6 due give 2 +
  // 2 and "+ 4"; no slot and 6 due give 4 rows and "+ 2"; 3 slots and 1 due fit completely.
  const struct {
    const char* name;
    std::vector<PlanSlot> slots;
    int due;
    std::size_t slotRows, dueRows;
    std::optional<std::string> slotsLeft, dueLeft;
  } cases[] = {
      {"both sections cut", following(4), 2, 3, 1, "+ 1 weitere", "+ 1 weitere"},
      {"six due after two slots", following(2), 6, 2, 2, std::nullopt, "+ 4 weitere"},
      {"six due and no slot", {}, 6, 0, 4, std::nullopt, "+ 2 weitere"},
      {"everything shown", following(3), 1, 3, 1, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json d = dumpOf(entryFor(plan(c.slots, dueItems(c.due)), wednesday()), WidgetFamily::systemMedium);
    const auto shown = vt::texts(d);
    EXPECT_EQ(countStartingWith(shown, "Block "), c.slotRows);
    EXPECT_EQ(countStartingWith(shown, "Aufgabe "), c.dueRows);
    std::vector<std::string> more;
    // The count texts in drawing order, slots' before due's, to compare with the expected pair.
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(more), [](const std::string& s) { return s.starts_with("+ "); });
    std::vector<std::string> expected;
    for (const auto& left : {c.slotsLeft, c.dueLeft}) if (left) expected.push_back(*left);
    EXPECT_EQ(more, expected);
    // Each count stands on its label's line, at the right edge of the column.
    for (const auto& [label, left] : {std::pair{"DANACH", c.slotsLeft}, std::pair{"FÄLLIG", c.dueLeft}}) {
      if (!left) continue;
      const json* title = vt::text(d, label);
      ASSERT_NE(title, nullptr) << label;
      const auto beside = vt::findAll(d, [&](const json& e) {
        return e.value("text", "") == *left && std::abs(vt::maxY(e) - vt::maxY(*title)) < 4;
      });
      ASSERT_EQ(beside.size(), 1u) << label;
      EXPECT_NEAR(vt::maxX(*beside[0]), 364 - WidgetShell::kMargin, 0.5) << label;
    }
    EXPECT_TRUE(vt::drawingFaults(d, WidgetShell::kMargin).empty());
  }
}

// Two ways the right column can be empty, each with its own muted sentence and no "DANACH" label.
TEST(TodayWidgetView, MediumSaysWhenNothingFollows) {
  const auto now = wednesday();
  const struct {
    const char* name;
    DayPlan plan;
    const char* text;
  } cases[] = {
      {"a hero and nothing after it", plan({slot("10:00", "11:00", "Seminar")}), "Danach ist der Tag frei."},
      {"no slot at all and nothing due", plan({}), "Heute steht nichts mehr an."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json d = dumpOf(entryFor(c.plan, now), WidgetFamily::systemMedium);
    const json* note = vt::text(d, c.text);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ((*note)["color"], hex(light.muted));
    EXPECT_FALSE(contains(vt::texts(d), "DANACH"));
  }
}

// Three identical copies of the running slot and one later slot.
TEST(TodayWidgetView, MediumLeavesEveryCopyOfTheHeroOutOfTheFollowingSlots) {
  const PlanSlot hero = slot("10:00", "11:00", "Seminar");
  const json d = dumpOf(entryFor(plan({hero, hero, hero, slot("12:00", "13:00", "Lesen")}), wednesday()),
                        WidgetFamily::systemMedium);
  const auto shown = vt::texts(d);
  // Only the hero shows the title; every copy is gone from the list.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Seminar"), 1);  // the hero's title only
  // The hero shows its time as a range, so a lone "10:00" could only come from a listed copy.
  EXPECT_FALSE(contains(shown, "10:00"));
  EXPECT_TRUE(contains(shown, "12:00"));
}

TEST(TodayWidgetView, LargeCutsSlotsAndDueItemsByFamily) {
  // Ten 45-minute blocks starting every hour from 8:00.
  std::vector<PlanSlot> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back(
        slot(std::to_string(8 + i) + ":00", std::to_string(8 + i) + ":45", "Block " + std::to_string(i + 1)));
  }
  // Five due items, with 1, 3 and 5 late.
  const DayPlan full = plan(ten, dueItems(5, true));
  // At 10:30 blocks 1 and 2 are over and block 3 runs. At most 7 (9) slots and 3 due rows
  // (the extra-large right column as many as it holds), and only as many as the height
  // holds: the slots that are over go first, then the latest. "+ N weitere" counts what
  // is left out and still to come, not the slots already over.
  const struct {
    WidgetFamily family;
    const char* firstSlot;
    std::size_t slots;
    std::size_t dues;
    std::size_t latePills;
    std::vector<std::string> more;
  } cases[] = {{WidgetFamily::systemLarge, "Block 3", 4, 3, 2, {"+ 4 weitere", "+ 2 weitere"}},
               {WidgetFamily::systemExtraLarge, "Block 2", 9, 5, 3, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::familyName(c.family)));
    const json d = dumpOf(entryFor(full, wednesday()), c.family);
    const auto shown = vt::texts(d);
    const auto first = std::find_if(shown.begin(), shown.end(), [](const std::string& s) { return s.starts_with("Block "); });
    ASSERT_NE(first, shown.end());
    EXPECT_EQ(*first, c.firstSlot);
    EXPECT_FALSE(contains(shown, "Block 1")) << "the earliest slot that is over goes first";
    EXPECT_TRUE(contains(shown, "Block 3")) << "the running slot stays";
    EXPECT_EQ(countStartingWith(shown, "Block "), c.slots);
    EXPECT_EQ(countStartingWith(shown, "Aufgabe "), c.dues);
    std::vector<std::string> more;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(more), [](const std::string& s) { return s.starts_with("+ "); });
    EXPECT_EQ(more, c.more);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "überfällig"), static_cast<long>(c.latePills));
    // Extra large is checked against its own, wider margin.
    EXPECT_EQ(vt::drawingFaults(d, c.family == WidgetFamily::systemExtraLarge ? WidgetShell::kExtraLargeMargin
                                                                              : WidgetShell::kMargin),
              std::vector<std::string>{});
    // A late item shows its pill; its title keeps the text colour.
    EXPECT_EQ((*vt::text(d, "Aufgabe 1"))["color"], hex(light.text));
    // The running slot keeps the text colour.
    EXPECT_EQ((*vt::text(d, "Block 3"))["color"], hex(light.text));
  }
  // Nine slots in room for seven: the two left out are over, and no line announces them.
  const std::vector<PlanSlot> nine(ten.begin(), ten.begin() + 9);
  // Blocks 3–9 are all shown, so nothing still to come is left out and no count appears.
  const json past = dumpOf(entryFor(plan(nine, {}), wednesday()), WidgetFamily::systemLarge);
  EXPECT_EQ(countStartingWith(vt::texts(past), "Block "), 7u);
  EXPECT_FALSE(contains(vt::texts(past), "Block 2"));
  EXPECT_EQ(countStartingWith(vt::texts(past), "+ "), 0u);
  // A slot that is over and still shown fades to the faint ink.
  const json wide = dumpOf(entryFor(full, wednesday()), WidgetFamily::systemExtraLarge);
  EXPECT_EQ((*vt::text(wide, "Block 2"))["color"], hex(light.faint));
}

// A plan written the day before, read at 01:00 the next night.
TEST(TodayWidgetView, AfterMidnightTheNightShiftOfTheDayBeforeIsTheCurrentSlotUntilItEnds) {
  // Written on the 12th with a night shift 22:30–02:00; at 01:00 on the 13th the app has
  // not written again. Working hours of the 13th from midnight, so the bar holds the shift.
  Snapshot snapshot;
  // The 22:30–02:00 slot runs across midnight into the next day.
  DayPlan written = plan({slot("9:00", "10:00", "Vorlesung"), slot("22:30", "02:00", "Nachtschicht")});
  written.tomorrow = DayBrief{};
  written.tomorrow->date = "2025-03-13";
  // Tomorrow's hours start at midnight, so the running shift lies within its bar.
  written.tomorrow->from = "0:00";
  written.tomorrow->to = "8:00";
  written.tomorrow->items = std::vector<PlanSlot>{slot("5:00", "6:00", "Seminar")};
  snapshot.today = written;
  // Goes through WidgetData and TodayEntry::make, not entryFor, so the entry is built the way the
  // provider builds it.
  const WidgetData data{std::move(snapshot), {}, false};

  const struct {
    WidgetFamily family;
    std::vector<std::string> shown;
    bool hero;
  } cases[] = {
      {WidgetFamily::systemSmall, {"JETZT", "Nachtschicht", "22:30–02:00", "noch 1 h"}, true},
      {WidgetFamily::systemMedium, {"JETZT", "Nachtschicht", "22:30–02:00", "noch 1 h", "DANACH", "Seminar"}, true},
      {WidgetFamily::systemLarge, {"22:30", "Nachtschicht", "bis 02:00", "Seminar"}, false},
      {WidgetFamily::systemExtraLarge, {"22:30", "Nachtschicht", "bis 02:00", "Seminar"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::familyName(c.family)));
    const auto now = berlin("2025-03-13T01:00");
    const json d = dumpOf(TodayEntry::make(data, now), c.family);
    const auto texts = vt::texts(d);
    for (const std::string& text : c.shown) EXPECT_TRUE(contains(texts, text)) << text;
    // Never shown as the next slot: at 01:00 the shift counts as running.
    EXPECT_FALSE(contains(texts, "ALS NÄCHSTES"));
    if (!c.hero) {
      // The running row: its start in the slot's colour, its title semibold.
      EXPECT_EQ((*vt::text(d, "Nachtschicht"))["font"]["weight"], "semibold");
      EXPECT_EQ((*vt::text(d, "22:30"))["color"], hex(SlotStyle::color("event", light)));
    }
    // The day bar: track, the shift from 0:00 to 2:00 (a quarter of 0:00–8:00), the
    // seminar, and the now marker an eighth along.
    const auto shapes = vt::findAll(d, [](const json& e) {
      // Heights 4 and 8 catch the bars of the compact and large layouts, width 1.5 the now marker;
      // four shapes are expected: track, shift, seminar and marker.
      return e.contains("shape") && (vt::height(e) == 4 || vt::height(e) == 8 || vt::width(e) == 1.5);
    });
    ASSERT_EQ(shapes.size(), 4u);
    const double left = vt::x(*shapes[0]);
    const double span = vt::width(*shapes[0]);
    EXPECT_NEAR(vt::x(*shapes[1]), left, 1e-3);
    // 0:00–2:00 out of 0:00–8:00 is a quarter of the track.
    EXPECT_NEAR(vt::width(*shapes[1]), span / 4, 1e-3);
    // 01:00 is an eighth along; the marker's left edge sits half its 1.5 width, 0.75, before that
    // point.
    EXPECT_NEAR(vt::x(*shapes[3]) - left, span / 8 - 0.75, 1e-3);
  }
}

TEST(TodayWidgetView, ExtraLargePutsSlotsLeftAndDueRowsAndTomorrowRight) {
  DayPlan day = plan({slot("10:00", "11:00", "Seminar"), slot("12:00", "13:00", "Mensa")}, dueItems(2));
  day.tomorrow = DayBrief{};
  day.tomorrow->free = 120;
  const json d = dumpOf(entryFor(day, wednesday()), WidgetFamily::systemExtraLarge);
  // Half of the width the extra-large view is laid out in here.
  const double middle = 764 / 2.0;
  for (const char* left : {"Seminar", "Mensa", "ARBEITSZEIT"}) {
    ASSERT_NE(vt::text(d, left), nullptr) << left;
    EXPECT_LT(vt::maxX(*vt::text(d, left)), middle) << left;
  }
  for (const char* right : {"FÄLLIG", "Aufgabe 1", "Aufgabe 2", "Morgen"}) {
    ASSERT_NE(vt::text(d, right), nullptr) << right;
    EXPECT_GT(vt::x(*vt::text(d, right)), middle) << right;
  }
  // Tomorrow follows the due rows instead of sitting apart at the foot of the column.
  EXPECT_LT(vt::y(*vt::text(d, "Morgen")) - vt::maxY(*vt::text(d, "Aufgabe 2")), 30);
}

TEST(TodayWidgetView, ExtraLargeFillsItsRightColumnBeforeCountingTheRest) {
  // 52 due items, more than any right-column candidate holds.
  DayPlan day = plan({slot("10:00", "11:00", "Seminar")}, dueItems(52));
  day.tomorrow = DayBrief{};
  day.tomorrow->free = 120;
  const json d = dumpOf(entryFor(day, wednesday()), WidgetFamily::systemExtraLarge);
  const auto shown = vt::texts(d);
  const std::size_t rows = countStartingWith(shown, "Aufgabe ");
  EXPECT_GT(rows, 4u);
  // The count covers exactly the due items that were not shown.
  EXPECT_TRUE(contains(shown, "+ " + std::to_string(52 - rows) + " weitere"));
  EXPECT_TRUE(contains(shown, "Morgen"));
  EXPECT_EQ(vt::drawingFaults(d, WidgetShell::kExtraLargeMargin), std::vector<std::string>{});
  // Full: one more row (about 21 points) would not have fitted above the margin.
  const json* tomorrow = vt::text(d, "Morgen");
  ASSERT_NE(tomorrow, nullptr);
  // 382 is the height this view is laid out in; with about 21 points per row, tomorrow's line
  // ending this low proves that another row would not have fitted.
  EXPECT_GT(vt::maxY(*tomorrow), 382 - WidgetShell::kExtraLargeMargin - 21);
}

TEST(TodayWidgetView, LargeHeaderWorkingHoursTomorrowAndStaleNote) {
  const auto now = wednesday();
  {
    SCOPED_TRACE("working hours 8:00 to 17:30 beside the figure, date in the header");
    DayPlan p = plan({slot("10:00", "11:00", "Seminar")});
    p.from = "8:00";
    p.to = "17:30";
    const json d = dumpOf(entryFor(p, now), WidgetFamily::systemLarge);
    // From "8:00" only the " Uhr" is removed, so the range ends in the unit once.
    const json* hours = vt::text(d, "8–17:30 Uhr");
    ASSERT_NE(hours, nullptr);
    EXPECT_EQ((*hours)["font"]["design"], "rounded");
    EXPECT_TRUE(contains(vt::texts(d), "ARBEITSZEIT"));
    EXPECT_TRUE(contains(vt::texts(d), "Mittwoch, 12. März"));
    // Without a brief for tomorrow there is no tomorrow line.
    EXPECT_FALSE(contains(vt::texts(d), "Morgen"));
  }
  {
    SCOPED_TRACE("day off: no working hours");
    DayPlan p = plan({});
    p.off = true;
    const auto shown = vt::texts(dumpOf(entryFor(p, now), WidgetFamily::systemLarge));
    EXPECT_FALSE(contains(shown, "ARBEITSZEIT"));
    // A day off shows "Frei", and the empty slot list shows its hint.
    EXPECT_TRUE(contains(shown, "Frei"));
    EXPECT_TRUE(
        contains(shown, "Keine Termine und keine Arbeitsblöcke – plane in einem ToDo über „Zeit planen“."));
  }
  {
    SCOPED_TRACE("stale plan without a date, tomorrow off");
    DayPlan p = plan({slot("10:00", "11:00", "Seminar")});
    // Without a date, the stale note falls back to "gestern".
    p.date.reset();
    DayBrief next;
    next.date = "2025-03-13";
    next.free = 300;
    next.off = true;
    p.tomorrow = next;
    const json d = dumpOf(entryFor(p, now, /*stale=*/true), WidgetFamily::systemLarge);
    const auto shown = vt::texts(d);
    const json* note = vt::text(d, "Stand von gestern – öffne Velloquin zum Aktualisieren.");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ((*note)["color"], hex(light.faint));
    EXPECT_TRUE(contains(shown, "Morgen"));
    // Tomorrow off reads "frei" in the ok colour, ignoring its 300 free minutes.
    EXPECT_EQ((*vt::text(d, "frei"))["color"], hex(light.ok));
    EXPECT_FALSE(contains(shown, "5 h frei"));
  }
  {
    SCOPED_TRACE("tomorrow with free time and a first slot");
    DayPlan p = plan({});
    DayBrief next;
    next.date = "2025-03-13";
    // 150 minutes are shown as "2,5 h".
    next.free = 150;
    next.items = std::vector<PlanSlot>{slot("9:30", "11:30", "Methodenteil schreiben")};
    p.tomorrow = next;
    const auto shown = vt::texts(dumpOf(entryFor(p, now), WidgetFamily::systemLarge));
    EXPECT_TRUE(contains(shown, "2,5 h frei"));
    EXPECT_TRUE(contains(shown, "· 9:30 Methodenteil schreiben"));
    // Not stale, so no note.
    EXPECT_FALSE(contains(shown, "Stand von gestern – öffne Velloquin zum Aktualisieren."));
  }
}

TEST(TodayWidgetView, DueRowsTickOffInPlaceAndLinkToTheTaskTheRestOpensTheCalendar) {
  const auto now = wednesday();
  // A due item whose id holds a space and that has no title.
  const TodayEntry entry = entryFor(plan({}, {DueBrief{"t 7", std::nullopt, false}}), now);
  const auto laid =
      vt::layOut(TodayWidgetView{entry}, vt::renderOptions(kKind, WidgetFamily::systemMedium, now));
  const json d = laid.dump;
  // The tap target for the whole widget is the calendar at the entry's day.
  EXPECT_EQ(d["widgetURL"], "velloquin://kalender?datum=2025-03-12");

  const auto buttons = vt::ofKind(d, "button");
  ASSERT_EQ(buttons.size(), 1u);
  // The tick button toggles the task by id, to done.
  EXPECT_EQ((*buttons[0])["intent"],
            (json{{"type", "ToggleTaskIntent"}, {"parameters", {{"taskId", "t 7"}, {"done", "true"}}}}));
  const json* link = vt::containing(d, "link", "Ohne Titel");
  ASSERT_NE(link, nullptr);
  // The space in the id is escaped in the task link.
  EXPECT_EQ((*link)["link"], "velloquin://aufgabe/t%207");
  // At least one element is marked invalidatable, so the row can change in place after a tap.
  EXPECT_FALSE(vt::findAll(d, [](const json& e) { return e.value("invalidatable", false); }).empty());

  // Taps: the circle runs the intent, the title opens the task, elsewhere the calendar.
  const auto circle = ui::hitTest(laid.widget, {vt::x(*buttons[0]) + vt::width(*buttons[0]) / 2,
                                                vt::y(*buttons[0]) + vt::height(*buttons[0]) / 2});
  ASSERT_TRUE(circle && circle->intent);
  EXPECT_EQ(circle->intent->type, "ToggleTaskIntent");
  const auto title = ui::hitTest(laid.widget, {vt::x(*link) + 5, vt::y(*link) + vt::height(*link) / 2});
  ASSERT_TRUE(title && title->url);
  EXPECT_EQ(*title->url, "velloquin://aufgabe/t%207");
  // A point away from the circle and the title reports the widget URL.
  const auto elsewhere = ui::hitTest(laid.widget, {20, 150});
  ASSERT_TRUE(elsewhere);
  EXPECT_TRUE(elsewhere->isWidgetURL);
}

}  // namespace
}  // namespace velloquin::today
