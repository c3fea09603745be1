#include "widgets/today/today_widget_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "design/palette.hpp"
#include "design/widget_shell.hpp"
#include "platform/ui/render/hit_testing.hpp"
#include "platform/ui/stacks.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/widget_views.hpp"
#include "widgets/today/slot_style.hpp"
#include "widgets/today/today_blocks.hpp"

namespace velloquin {
namespace {

using nlohmann::json;
using widgetkit::WidgetFamily;
namespace vt = velloquin::testing;

constexpr std::string_view kKind = "VelloquinHeute";

const Palette light = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);

using testing::hex;

PlanSlot slot(std::string t, std::string e, std::string title, std::string kind = "event") {
  return PlanSlot{std::move(t), std::move(e), std::move(title), std::move(kind)};
}

DayPlan plan(std::vector<PlanSlot> slots, std::vector<DueBrief> due = {}) {
  DayPlan p;
  p.date = "2025-03-12";
  p.from = "9:00";
  p.to = "17:00";
  p.off = false;
  p.items = std::move(slots);
  if (!due.empty()) p.due = std::move(due);
  return p;
}

std::vector<DueBrief> dueItems(int count, bool everyOtherLate = false) {
  std::vector<DueBrief> items;
  for (int i = 1; i <= count; ++i) {
    items.push_back(
        DueBrief{"t" + std::to_string(i), "Aufgabe " + std::to_string(i), everyOtherLate && i % 2 == 1});
  }
  return items;
}

TodayEntry withoutPlan(foundation::Date now, bool connected) {
  TodayEntry entry;
  entry.date = now;
  entry.connected = connected;
  return entry;
}

TodayEntry entryFor(DayPlan p, foundation::Date now, bool stale = false) {
  return TodayEntry{.date = now, .plan = std::move(p), .connected = true, .stale = stale};
}

json dumpOf(const TodayEntry& entry, WidgetFamily family) {
  return vt::layOut(TodayWidgetView{entry}, vt::renderOptions(kKind, family, entry.date)).dump;
}

json dumpOf(const ui::View& view, foundation::Date now) {
  return vt::layOut(view.frame({.maxWidth = ui::infinity,
                                .maxHeight = ui::infinity,
                                .alignment = ui::Alignment::topLeading}),
                    vt::renderOptions(kKind, WidgetFamily::systemMedium, now))
      .dump;
}

bool contains(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

std::size_t countStartingWith(const std::vector<std::string>& all, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

const auto wednesday = [] { return berlin("2025-03-12T10:30"); };

TEST(TodayWidgetView, WithoutSnapshotOrPlanShowsTheMatchingStateCompactOnlyWhenSmall) {
  const std::string notConnectedMessage = "Sobald Velloquin einmal läuft, erscheinen hier deine Daten.";
  const std::string noPlanMessage = "Öffne in Velloquin einmal den Kalender – dann erscheint hier dein Tag.";
  for (const WidgetFamily family : widgetkit::allWidgetFamilies) {
    SCOPED_TRACE(std::string(widgetkit::familyName(family)));
    const bool small = family == WidgetFamily::systemSmall;

    const auto offline = vt::texts(dumpOf(withoutPlan(wednesday(), false), family));
    EXPECT_TRUE(contains(offline, "Velloquin öffnen"));
    EXPECT_EQ(contains(offline, notConnectedMessage), !small);

    const json empty = dumpOf(withoutPlan(wednesday(), true), family);
    const json* title = vt::text(empty, "Mein Tag");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["font"]["size"], small ? 12.5 : 14);
    EXPECT_EQ(contains(vt::texts(empty), noPlanMessage), !small);
  }
}

TEST(TodayWidgetView, SmallShowsTheHeroOrTheFirstDueItemOrTheFreeFigure) {
  const auto now = wednesday();
  {
    SCOPED_TRACE("a slot running now: hero and the free line above the bar");
    const json d =
        dumpOf(entryFor(plan({slot("10:00", "11:00", "Seminar")}), now), WidgetFamily::systemSmall);
    const auto shown = vt::texts(d);
    EXPECT_TRUE(contains(shown, "JETZT"));
    EXPECT_TRUE(contains(shown, "Seminar"));
    const json* freeLine = vt::text(d, "6 h frei bis 17 Uhr");
    ASSERT_NE(freeLine, nullptr);
    // The bar comes 5 below the line; its now marker reaches 3 beyond the 4-point bar.
    const auto marker =
        vt::findAll(d, [](const json& e) { return e.contains("shape") && vt::width(e) == 1.5; });
    const auto bars = vt::findAll(d, [](const json& e) {
      return e.contains("shape") && e["shape"]["type"] == "capsule" && vt::height(e) == 4;
    });
    ASSERT_EQ(marker.size(), 1u);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(vt::maxY(*freeLine) + 5, vt::y(*marker[0]));
    EXPECT_DOUBLE_EQ(vt::y(*bars[0]), vt::y(*marker[0]) + 3);
  }
  {
    SCOPED_TRACE("no slot left, but due items: the first due row, red when late");
    const json d = dumpOf(entryFor(plan({slot("8:00", "9:00", "Vorbei")}, dueItems(2, true)), now),
                          WidgetFamily::systemSmall);
    EXPECT_EQ(vt::texts(d), (std::vector<std::string>{"Mein Tag", "FÄLLIG", "Aufgabe 1"}));
    EXPECT_EQ((*vt::text(d, "Aufgabe 1"))["color"], hex(light.danger));
    EXPECT_EQ(vt::ofKind(d, "button").size(), 1u);
  }
  {
    SCOPED_TRACE("neither: the free figure of size 26");
    const json d = dumpOf(entryFor(plan({}), now), WidgetFamily::systemSmall);
    EXPECT_EQ(vt::texts(d), (std::vector<std::string>{"Mein Tag", "6,5 h", "frei bis 17 Uhr"}));
    EXPECT_EQ((*vt::text(d, "6,5 h"))["font"]["size"], 26);
  }
}

TEST(TodayWidgetView, MediumListsUpToFourRowsAfterTheHeroWithRoomForADueItem) {
  const auto now = wednesday();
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
  EXPECT_EQ(vt::ofKind(d, "button").size(), 1u);  // 4 − 3 due rows
  EXPECT_TRUE(contains(shown, "Aufgabe 1"));
  EXPECT_FALSE(contains(shown, "Aufgabe 2"));

  // Right column: "FÄLLIG" sits 8 + 2 below the last slot row, all of it right of the 140 column.
  const json* due = vt::text(d, "FÄLLIG");
  const json* lastSlot = vt::text(d, "Sprechstunde");
  ASSERT_NE(due, nullptr);
  ASSERT_NE(lastSlot, nullptr);
  EXPECT_GE(vt::y(*due), vt::maxY(*lastSlot) + 10 - 0.5);
  EXPECT_DOUBLE_EQ(vt::x(*due), 16 + 140 + 16);
  EXPECT_TRUE(vt::drawingFaults(d, WidgetShell::kMargin).empty());
}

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

TEST(TodayWidgetView, MediumLeavesEveryCopyOfTheHeroOutOfTheFollowingSlots) {
  const PlanSlot hero = slot("10:00", "11:00", "Seminar");
  const json d = dumpOf(entryFor(plan({hero, hero, hero, slot("12:00", "13:00", "Lesen")}), wednesday()),
                        WidgetFamily::systemMedium);
  const auto shown = vt::texts(d);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Seminar"), 1);  // the hero's title only
  EXPECT_FALSE(contains(shown, "10:00"));
  EXPECT_TRUE(contains(shown, "12:00"));
}

TEST(TodayWidgetView, LargeCutsSlotsAndDueItemsByFamily) {
  std::vector<PlanSlot> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back(
        slot(std::to_string(8 + i) + ":00", std::to_string(8 + i) + ":45", "Block " + std::to_string(i + 1)));
  }
  const DayPlan full = plan(ten, dueItems(5, true));
  // At 10:30 blocks 1 and 2 are over and block 3 runs. At most 7 (9) slots and 3 (4) due
  // rows, and only as many as the height holds: the slots that are over go first, then
  // the latest, and what is left out is counted. The extra-large family lists the slots
  // in a column of their own beside the due rows.
  const struct {
    WidgetFamily family;
    const char* firstSlot;
    std::size_t slots;
    std::size_t dues;
    std::size_t latePills;
    const char* moreSlots;
    const char* moreDues;
  } cases[] = {{WidgetFamily::systemLarge, "Block 3", 4, 3, 2, "+ 6 weitere", "+ 2 weitere"},
               {WidgetFamily::systemExtraLarge, "Block 2", 9, 4, 2, "+ 1 weitere", "+ 1 weitere"}};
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
    EXPECT_TRUE(contains(shown, c.moreSlots));
    EXPECT_TRUE(contains(shown, c.moreDues));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "überfällig"), static_cast<long>(c.latePills));
    EXPECT_EQ(vt::drawingFaults(d, c.family == WidgetFamily::systemExtraLarge ? WidgetShell::kExtraLargeMargin
                                                                              : WidgetShell::kMargin),
              std::vector<std::string>{});
    // A late item shows its pill; its title keeps the text colour.
    EXPECT_EQ((*vt::text(d, "Aufgabe 1"))["color"], hex(light.text));
    // The running slot keeps the text colour.
    EXPECT_EQ((*vt::text(d, "Block 3"))["color"], hex(light.text));
  }
  // A slot that is over and still shown fades to the faint ink.
  const json wide = dumpOf(entryFor(full, wednesday()), WidgetFamily::systemExtraLarge);
  EXPECT_EQ((*vt::text(wide, "Block 2"))["color"], hex(light.faint));
}

TEST(TodayWidgetView, ExtraLargePutsSlotsLeftAndDueRowsAndTomorrowRight) {
  DayPlan day = plan({slot("10:00", "11:00", "Seminar"), slot("12:00", "13:00", "Mensa")}, dueItems(2));
  day.tomorrow = DayPlanLite{};
  day.tomorrow->free = 120;
  const json d = dumpOf(entryFor(day, wednesday()), WidgetFamily::systemExtraLarge);
  const double middle = 764 / 2.0;
  for (const char* left : {"Seminar", "Mensa", "ARBEITSZEIT"}) {
    ASSERT_NE(vt::text(d, left), nullptr) << left;
    EXPECT_LT(vt::maxX(*vt::text(d, left)), middle) << left;
  }
  for (const char* right : {"FÄLLIG", "Aufgabe 1", "Aufgabe 2", "Morgen"}) {
    ASSERT_NE(vt::text(d, right), nullptr) << right;
    EXPECT_GT(vt::x(*vt::text(d, right)), middle) << right;
  }
  // Tomorrow sits at the foot of its column, under the due rows.
  EXPECT_GT(vt::y(*vt::text(d, "Morgen")), 382 - WidgetShell::kExtraLargeMargin - 30);
}

TEST(TodayWidgetView, LargeHeaderWorkingHoursTomorrowAndStaleNote) {
  const auto now = wednesday();
  {
    SCOPED_TRACE("working hours 8:00 to 17:30 beside the figure, date in the header");
    DayPlan p = plan({slot("10:00", "11:00", "Seminar")});
    p.from = "8:00";
    p.to = "17:30";
    const json d = dumpOf(entryFor(p, now), WidgetFamily::systemLarge);
    const json* hours = vt::text(d, "8–17:30 Uhr");
    ASSERT_NE(hours, nullptr);
    EXPECT_EQ((*hours)["font"]["design"], "rounded");
    EXPECT_TRUE(contains(vt::texts(d), "ARBEITSZEIT"));
    EXPECT_TRUE(contains(vt::texts(d), "Mittwoch, 12. März"));
    EXPECT_FALSE(contains(vt::texts(d), "Morgen"));
  }
  {
    SCOPED_TRACE("day off: no working hours");
    DayPlan p = plan({});
    p.off = true;
    const auto shown = vt::texts(dumpOf(entryFor(p, now), WidgetFamily::systemLarge));
    EXPECT_FALSE(contains(shown, "ARBEITSZEIT"));
    EXPECT_TRUE(contains(shown, "Frei"));
    EXPECT_TRUE(
        contains(shown, "Keine Termine und keine Arbeitsblöcke – plane in einem ToDo über „Zeit planen“."));
  }
  {
    SCOPED_TRACE("stale plan without a date, tomorrow off");
    DayPlan p = plan({slot("10:00", "11:00", "Seminar")});
    p.date.reset();
    DayPlanLite next;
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
    EXPECT_EQ((*vt::text(d, "frei"))["color"], hex(light.ok));
    EXPECT_FALSE(contains(shown, "5 h frei"));
  }
  {
    SCOPED_TRACE("tomorrow with free time and a first slot");
    DayPlan p = plan({});
    DayPlanLite next;
    next.date = "2025-03-13";
    next.free = 150;
    next.items = std::vector<PlanSlot>{slot("9:30", "11:30", "Methodenteil schreiben")};
    p.tomorrow = next;
    const auto shown = vt::texts(dumpOf(entryFor(p, now), WidgetFamily::systemLarge));
    EXPECT_TRUE(contains(shown, "2,5 h frei"));
    EXPECT_TRUE(contains(shown, "· 9:30 Methodenteil schreiben"));
    EXPECT_FALSE(contains(shown, "Stand von gestern – öffne Velloquin zum Aktualisieren."));
  }
}

TEST(TodayWidgetView, DueRowsTickOffInPlaceAndLinkToTheTaskTheRestOpensTheCalendar) {
  const auto now = wednesday();
  const TodayEntry entry = entryFor(plan({}, {DueBrief{"t 7", std::nullopt, false}}), now);
  const auto laid =
      vt::layOut(TodayWidgetView{entry}, vt::renderOptions(kKind, WidgetFamily::systemMedium, now));
  const json d = laid.dump;
  EXPECT_EQ(d["widgetURL"], "velloquin://kalender?datum=2025-03-12");

  const auto buttons = vt::ofKind(d, "button");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ((*buttons[0])["intent"],
            (json{{"type", "ToggleTaskIntent"}, {"parameters", {{"taskId", "t 7"}, {"done", "true"}}}}));
  const json* link = vt::containing(d, "link", "Ohne Titel");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ((*link)["link"], "velloquin://aufgabe/t%207");
  EXPECT_FALSE(vt::findAll(d, [](const json& e) { return e.value("invalidatable", false); }).empty());

  // Taps: the circle runs the intent, the title opens the task, elsewhere the calendar.
  const auto circle = ui::hitTest(laid.widget, {vt::x(*buttons[0]) + vt::width(*buttons[0]) / 2,
                                                vt::y(*buttons[0]) + vt::height(*buttons[0]) / 2});
  ASSERT_TRUE(circle && circle->intent);
  EXPECT_EQ(circle->intent->type, "ToggleTaskIntent");
  const auto title = ui::hitTest(laid.widget, {vt::x(*link) + 5, vt::y(*link) + vt::height(*link) / 2});
  ASSERT_TRUE(title && title->url);
  EXPECT_EQ(*title->url, "velloquin://aufgabe/t%207");
  const auto elsewhere = ui::hitTest(laid.widget, {20, 150});
  ASSERT_TRUE(elsewhere);
  EXPECT_TRUE(elsewhere->isWidgetURL);
}

TEST(TodayBlocks, FreeFigureWordsTheDayByTheFirstCaseThatApplies) {
  const struct {
    const char* name;
    DayPlan plan;
    const char* now;
    const char* figure;
    const char* caption;
    std::string color;
  } cases[] = {
      {"day off, even after hours",
       [] {
         DayPlan p = plan({});
         p.off = true;
         return p;
       }(),
       "2025-03-12T18:00", "Frei", "kein Arbeitstag", hex(light.ok)},
      {"after the end of working hours",
       [] {
         DayPlan p = plan({});
         p.to = "17:30";
         return p;
       }(),
       "2025-03-12T18:00", "Feierabend", "Arbeitszeit bis 17:30 Uhr", hex(light.ok)},
      {"ten minutes left", plan({slot("9:00", "16:50", "Block")}), "2025-03-12T10:00", "Ausgebucht",
       "bis 17 Uhr", hex(light.text)},
      {"unreadable end, nothing free",
       [] {
         DayPlan p = plan({});
         p.to = "x";
         return p;
       }(),
       "2025-03-12T10:00", "Ausgebucht", "bis Feierabend", hex(light.text)},
      {"another day counts from the start of work",
       [] {
         DayPlan p = plan({});
         p.date = "2025-03-11";
         return p;
       }(),
       "2025-03-12T16:00", "8 h", "frei bis 17 Uhr", hex(light.ok)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json d = dumpOf(today::FreeFigure{.plan = c.plan, .now = berlin(c.now), .size = 34}, berlin(c.now));
    EXPECT_EQ(vt::texts(d), (std::vector<std::string>{c.figure, c.caption}));
    EXPECT_EQ((*vt::text(d, c.figure))["color"], c.color);
    EXPECT_EQ((*vt::text(d, c.caption))["color"], hex(light.muted));
  }
}

TEST(TodayBlocks, SlotRowEmphasisesTheRunningSlotAndFadesThoseThatAreOver) {
  const auto at14 = berlin("2025-03-12T14:00");
  const struct {
    const char* name;
    PlanSlot slot;
    std::string clockColor;
    const char* weight;
    std::string titleColor;
  } cases[] = {
      {"running", slot("13:00", "15:00", "Läuft"), "#4A86C5", "semibold", hex(light.text)},
      {"over", slot("12:00", "13:00", "Vorbei"), hex(light.faint), "regular", hex(light.faint)},
      {"no end", slot("15:00", "", "Offen"), hex(light.faint), "regular", hex(light.faint)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanSlot s = c.slot;
    if (s.e == "") s.e.reset();
    const json d = dumpOf(today::SlotRow{.slot = s, .now = at14, .compact = false}, at14);
    const json& clock = *vt::text(d, *s.t);
    const json& title = *vt::text(d, *s.title);
    EXPECT_EQ(clock["color"], c.clockColor);
    EXPECT_EQ(title["font"]["weight"], c.weight);
    EXPECT_EQ(title["color"], c.titleColor);
    EXPECT_DOUBLE_EQ(vt::opacity(title), 1) << "a lower opacity would take the text below a readable contrast";
    EXPECT_EQ(vt::text(d, "bis " + s.e.value_or("")) != nullptr, s.e.has_value());
  }
  const json compact =
      dumpOf(today::SlotRow{.slot = slot("13:00", "15:00", "Kurz"), .now = at14, .compact = true}, at14);
  EXPECT_EQ(vt::texts(compact), (std::vector<std::string>{"13:00", "Kurz"}));
  // Clock texts keep a column of 3.1 × their size, so titles line up.
  EXPECT_DOUBLE_EQ(vt::x(*vt::text(compact, "Kurz")), 10.5 * 3.1 + 8 + 3 + 8);
}

TEST(TodayBlocks, NowHeroSaysWhetherTheSlotRunsOrComesNext) {
  const auto at10 = berlin("2025-03-12T10:00");
  const struct {
    const char* name;
    PlanSlot slot;
    const char* label;
    std::string labelColor;
    std::optional<std::string> relative;
  } cases[] = {
      {"not started", slot("11:00", "12:00", "Lesen"), "ALS NÄCHSTES", hex(light.muted), "in 1 h"},
      {"running", slot("9:30", "10:25", "Schreiben", "plan"), "JETZT", hex(light.ok), "noch 25 Min."},
      {"no start", PlanSlot{std::nullopt, "12:00", "Irgendwann", "event"}, "ALS NÄCHSTES", hex(light.muted),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json d = dumpOf(today::NowHero{.slot = c.slot, .now = at10, .titleSize = 15}, at10);
    const json* label = vt::text(d, c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["color"], c.labelColor);
    EXPECT_EQ(vt::text(d, "·") != nullptr, c.relative.has_value());
    if (c.relative) {
      EXPECT_NE(vt::text(d, *c.relative), nullptr);
    }
    EXPECT_EQ((*vt::text(d, *c.slot.title))["font"]["design"], "serif");
  }
}

TEST(TodayBlocks, NowHeroTimesAreOneTranslatableText) {
  const auto at10 = berlin("2025-03-12T10:00");
  ui::RenderOptions o = vt::renderOptions(kKind, WidgetFamily::systemMedium, at10);
  o.translations = std::make_shared<ui::Translations>(ui::Translations{{"%@–%@", "%@ bis %@"}});
  const today::NowHero hero{.slot = slot("11:00", "12:00", "Lesen"), .now = at10, .titleSize = 15};
  EXPECT_NE(vt::text(ui::layoutDump(ui::layoutWidget(hero, o), o), "11:00 bis 12:00"), nullptr);
}

TEST(TodayBlocks, DayBarPlacesSegmentsOnTheWorkingSpanAndMarksNowOnlyToday) {
  // 240 points for 8:00 to 20:00: one point for three minutes.
  auto bar = [](DayPlan p, const char* now) {
    const json d = dumpOf(
        today::DayBar{.plan = std::move(p), .now = berlin(now), .height = 8}.body().frame({.width = 240}),
        berlin(now));
    std::vector<json> shapes;
    for (const json* e : vt::findAll(d, [](const json& e) { return e.value("kind", "") == "shape"; })) {
      shapes.push_back(*e);
    }
    return shapes;
  };
  DayPlan p =
      plan({slot("7:00", "9:00", "Früh"), slot("12:00", "12:01", "Kurz"), slot("21:00", "22:00", "Spät")});
  p.from.reset();
  p.to.reset();
  const auto shapes = bar(p, "2025-03-12T14:00");
  ASSERT_EQ(shapes.size(), 4u);  // track, two segments, now marker
  const double left = vt::x(shapes[0]);
  EXPECT_DOUBLE_EQ(vt::width(shapes[0]), 240);
  EXPECT_DOUBLE_EQ(vt::x(shapes[1]) - left, 0);
  EXPECT_NEAR(vt::width(shapes[1]), 20, 1e-9);  // 8:00 to 9:00 of the 7:00–9:00 slot
  EXPECT_NEAR(vt::x(shapes[2]) - left, 80, 1e-9);
  EXPECT_DOUBLE_EQ(vt::width(shapes[2]), 2);  // one minute is still 2 points
  EXPECT_EQ((shapes[3])["color"], hex(light.danger));
  EXPECT_NEAR(vt::x(shapes[3]) - left, 120 - 0.75, 1e-9);
  EXPECT_DOUBLE_EQ(vt::height(shapes[3]), 14);

  // No marker on another day's plan, at the very start of work or outside it.
  DayPlan other = p;
  other.date = "2025-03-11";
  EXPECT_EQ(bar(other, "2025-03-12T14:00").size(), 3u);
  EXPECT_EQ(bar(p, "2025-03-12T08:00").size(), 3u);
  EXPECT_EQ(bar(p, "2025-03-12T20:30").size(), 3u);

  // Working hours shorter than an hour are stretched to one: 9:00–9:30 fills half the bar.
  DayPlan shortDay = plan({slot("9:00", "9:30", "Halb")});
  shortDay.to = "9:30";
  const auto half = bar(shortDay, "2025-03-11T09:00");
  ASSERT_EQ(half.size(), 2u);
  EXPECT_NEAR(vt::width(half[1]), 120, 1e-9);
}

TEST(TodayBlocks, SlotStyleColoursPlanAndExternalSlotsAndEverythingElseBlue) {
  const Palette tinted = Palette::make(ui::ColorScheme::dark, ui::WidgetRenderingMode::accented);
  const struct {
    std::optional<std::string> kind;
    ui::Color fullColor;
    ui::Color tintedColor;
  } cases[] = {
      {"plan", light.ok, tinted.ok},
      {"ext", light.muted, tinted.muted},
      {"PLAN", ui::Color::rgb(0x4A86C5), tinted.text},
      {"event", ui::Color::rgb(0x4A86C5), tinted.text},
      {std::nullopt, ui::Color::rgb(0x4A86C5), tinted.text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind.value_or("(none)"));
    EXPECT_EQ(SlotStyle::color(c.kind, light), c.fullColor);
    EXPECT_EQ(SlotStyle::color(c.kind, tinted), c.tintedColor);
  }
}

}  // namespace
}  // namespace velloquin
