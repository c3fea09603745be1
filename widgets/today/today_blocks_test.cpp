/*
 * Renders each Today block with the fixture's dumpOf at a fixed Berlin moment and checks the
 * layout dump: which texts appear, their colours and weights, and where the day bar's shapes sit.
 * Colours are compared as hex strings of the light palette unless a tinted palette is built, and
 * SCOPED_TRACE names each table case.
 */
#include "widgets/today/today_blocks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/today/slot_style.hpp"
#include "widgets/today/today_view_fixture.hpp"

namespace velloquin::today {
namespace {

using namespace fixture;

// The cases follow the figure's order of checks: a day off wins even after working hours, then the
// end of work, then the free minutes.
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
         // Now is 18:00, past the 17:30 end, and the caption keeps the minutes of the end.
         p.to = "17:30";
         return p;
       }(),
       "2025-03-12T18:00", "Feierabend", "Arbeitszeit bis 17:30 Uhr", hex(light.ok)},
      {"ten minutes left", plan({slot("9:00", "16:50", "Block")}), "2025-03-12T10:00", "Ausgebucht",
       "bis 17 Uhr", hex(light.text)},
      {"unreadable end, nothing free",
       [] {
         DayPlan p = plan({});
         // An end that cannot be read gives no clock, so the caption says "bis Feierabend" instead
         // of a time.
         p.to = "x";
         return p;
       }(),
       "2025-03-12T10:00", "Ausgebucht", "bis Feierabend", hex(light.text)},
      {"another day counts from the start of work",
       [] {
         DayPlan p = plan({});
         // The plan's date differs from now's date, so the span is not cut at 16:00 and the whole
         // working day, 8 h, counts as free.
         p.date = "2025-03-11";
         return p;
       }(),
       "2025-03-12T16:00", "8 h", "frei bis 17 Uhr", hex(light.ok)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json d = dumpOf(today::FreeFigure{.plan = c.plan, .now = berlin(c.now), .size = 34}, berlin(c.now));
    // Exactly two texts, figure before caption; any extra text fails here.
    EXPECT_EQ(vt::texts(d), (std::vector<std::string>{c.figure, c.caption}));
    EXPECT_EQ((*vt::text(d, c.figure))["color"], c.color);
    // The caption stays muted while the figure switches between the ok and text colours.
    EXPECT_EQ((*vt::text(d, c.caption))["color"], hex(light.muted));
  }
}

// At 14:00 a slot that has begun and not ended is running; a finished slot or one without an end
// is drawn faint.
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
      {"running past midnight", slot("13:30", "01:00", "Nacht"), "#4A86C5", "semibold", hex(light.text)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanSlot s = c.slot;
    // The table writes "no end" as an empty string; reset it so the row sees an absent end, not an
    // unreadable one.
    if (s.e == "") s.e.reset();
    const json d = dumpOf(today::SlotRow{.slot = s, .now = at14, .compact = false}, at14);
    const json& clock = *vt::text(d, *s.t);
    const json& title = *vt::text(d, *s.title);
    EXPECT_EQ(clock["color"], c.clockColor);
    EXPECT_EQ(title["font"]["weight"], c.weight);
    EXPECT_EQ(title["color"], c.titleColor);
    EXPECT_DOUBLE_EQ(vt::opacity(title), 1) << "a lower opacity would take the text below a readable contrast";
    // A "bis <end>" text is present exactly when the slot has an end.
    EXPECT_EQ(vt::text(d, "bis " + s.e.value_or("")) != nullptr, s.e.has_value());
  }
  const json compact =
      dumpOf(today::SlotRow{.slot = slot("13:00", "15:00", "Kurz"), .now = at14, .compact = true}, at14);
  // A compact row drops the end text and keeps only the start clock and title.
  EXPECT_EQ(vt::texts(compact), (std::vector<std::string>{"13:00", "Kurz"}));
  // Clock texts keep a column of 3.1 × their size, so titles line up.
  EXPECT_DOUBLE_EQ(vt::x(*vt::text(compact, "Kurz")), 10.5 * 3.1 + 8 + 3 + 8);
}

// At 10:00 the label tells running from upcoming; without a start no relative text is shown, and
// the "·" separator goes with it.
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

// Start and end form one text through the "%@–%@" key, so a translation can reword both at once.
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
    // Shapes are kept in dump order: the track, then the segments, then the now marker.
    for (const json* e : vt::findAll(d, [](const json& e) { return e.value("kind", "") == "shape"; })) {
      shapes.push_back(*e);
    }
    return shapes;
  };
  DayPlan p =
      plan({slot("7:00", "9:00", "Früh"), slot("12:00", "12:01", "Kurz"), slot("21:00", "22:00", "Spät")});
  // Without working hours the bar spans 8:00 to 20:00; the 21:00 slot lies beyond that span and
  // draws nothing.
  p.from.reset();
  p.to.reset();
  const auto shapes = bar(p, "2025-03-12T14:00");
  ASSERT_EQ(shapes.size(), 4u);  // track, two segments, now marker
  const double left = vt::x(shapes[0]);
  EXPECT_DOUBLE_EQ(vt::width(shapes[0]), 240);
  EXPECT_DOUBLE_EQ(vt::x(shapes[1]) - left, 0);
  EXPECT_NEAR(vt::width(shapes[1]), 20, 1e-9);  // 8:00 to 9:00 of the 7:00–9:00 slot
  // 12:00 is 240 minutes after 8:00, so the segment starts 80 points in.
  EXPECT_NEAR(vt::x(shapes[2]) - left, 80, 1e-9);
  EXPECT_DOUBLE_EQ(vt::width(shapes[2]), 2);  // one minute is still 2 points
  EXPECT_EQ((shapes[3])["color"], hex(light.danger));
  // 14:00 is 360 minutes in, which is 120 points; the marker starts 0.75 points earlier so it
  // straddles the moment.
  EXPECT_NEAR(vt::x(shapes[3]) - left, 120 - 0.75, 1e-9);
  EXPECT_DOUBLE_EQ(vt::height(shapes[3]), 14);

  // No marker on another day's plan, at the very start of work or outside it.
  DayPlan other = p;
  other.date = "2025-03-11";
  EXPECT_EQ(bar(other, "2025-03-12T14:00").size(), 3u);
  // At 8:00 exactly, now is the span's start, which draws no marker.
  EXPECT_EQ(bar(p, "2025-03-12T08:00").size(), 3u);
  EXPECT_EQ(bar(p, "2025-03-12T20:30").size(), 3u);

  // A night slot 19:00–01:00 draws its part up to 20:00, the end of the span.
  DayPlan night = plan({slot("19:00", "01:00", "Nacht")});
  night.from.reset();
  night.to.reset();
  const auto evening = bar(night, "2025-03-11T14:00");
  ASSERT_EQ(evening.size(), 2u);
  // 19:00 is 660 minutes after 8:00, giving 220 points, and the hour up to 20:00 gives 20.
  EXPECT_NEAR(vt::x(evening[1]) - vt::x(evening[0]), 220, 1e-9);
  EXPECT_NEAR(vt::width(evening[1]), 20, 1e-9);

  // Working hours shorter than an hour are stretched to one: 9:00–9:30 fills half the bar.
  DayPlan shortDay = plan({slot("9:00", "9:30", "Halb")});
  shortDay.to = "9:30";
  const auto half = bar(shortDay, "2025-03-11T09:00");
  ASSERT_EQ(half.size(), 2u);
  // 30 of the stretched 60 minutes fill 120 of the 240 points.
  EXPECT_NEAR(vt::width(half[1]), 120, 1e-9);
}

TEST(TodayBlocks, SlotStyleColoursPlanAndExternalSlotsAndEverythingElseBlue) {
  // An accented dark palette gives the tinted look, where blue gives way to the text colour.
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
  // The "PLAN" case shows that the kind is matched case-sensitively and falls through to blue.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind.value_or("(none)"));
    EXPECT_EQ(SlotStyle::color(c.kind, light), c.fullColor);
    EXPECT_EQ(SlotStyle::color(c.kind, tinted), c.tintedColor);
  }
}

}  // namespace
}  // namespace velloquin::today
