/*
 * Lays the Continue widget view out at a fixed time in each family and checks the drawn elements:
 * texts, fonts, colours, frames and links. Helper builders give papers an age of an hour and a
 * last heading, and notes no date. entryWith bypasses ContinueEntry::make, so items appear exactly
 * as given. Small shows only the hero, medium adds two plain rows and chips, and large adds
 * detailed rows that must keep the quick actions inside the bottom edge. Further tests cover
 * meta-line truncation, percent rounding, empty and unconnected states, and tinted rendering.
 */
#include "widgets/continue/continue_widget_view.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/samples.hpp"
#include "design/palette.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/widgetcenter/widget_family.hpp"
#include "widgets/continue/recent_row.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin::continue_ {
namespace {

using foundation::Date;
using ui::ColorScheme;
using ui::Element;
using ui::ElementKind;
using ui::WidgetRenderingMode;
using widgetkit::WidgetFamily;
using testing::hasText;
using testing::links;
using testing::linkTo;
using testing::ofKind;

// Tuesday, 2025-03-04 10:00 in Berlin (the tests run with TZ=Europe/Berlin).
const Date kNow{1741078800};
// Seconds in an hour, used both to age items and to build expected reload times.
constexpr double kHour = 3600;

// Renders under the same kind string the widget registers, at kNow.
ui::RenderOptions options(WidgetFamily family, ColorScheme scheme = ColorScheme::light,
                          WidgetRenderingMode mode = WidgetRenderingMode::fullColor) {
  return testing::renderOptions("VelloquinWeiter", family, kNow, scheme, mode);
}

ui::LaidOutWidget lay(const ContinueEntry& entry, WidgetFamily family,
                      ColorScheme scheme = ColorScheme::light,
                      WidgetRenderingMode mode = WidgetRenderingMode::fullColor) {
  return ui::layoutWidget(ContinueWidgetView{.entry = entry}, options(family, scheme, mode));
}

// The clock is held while the entry is made, so anything make derives from the current time
// matches kNow.
ContinueEntry sampleEntry() {
  const platform::testing::FixedClock clock(kNow);
  WidgetData data;
  data.snapshot = Samples::snapshot(kNow);
  data.isSample = true;
  return ContinueEntry::make(data);
}

// An hour old with last heading "Methode"; progress text exists only when a fraction is given, so
// paper("p1") shows a bar-free card.
WorkItem paper(const std::string& id, std::optional<double> fraction = std::nullopt) {
  return WorkItem{.id = id,
                  .isPaper = true,
                  .title = "Arbeit " + id,
                  .context = "Hausarbeit",
                  .icon = std::nullopt,
                  .updated = kNow.addingSeconds(-kHour),
                  .lastHeading = "Methode",
                  .fraction = fraction,
                  .progressText = fraction ? std::optional<std::string>("1.250 / 8.000 Wörter")
                                           : std::nullopt};
}

// Notes carry no date and no progress, so their meta line has no age.
WorkItem note(const std::string& id, std::optional<std::string> folder, std::optional<std::string> heading) {
  return WorkItem{.id = id,
                  .isPaper = false,
                  .title = "Notiz " + id,
                  .context = std::move(folder),
                  .icon = std::nullopt,
                  .updated = std::nullopt,
                  .lastHeading = std::move(heading),
                  .fraction = std::nullopt,
                  .progressText = std::nullopt};
}

// Connected and dated kNow without going through make, so the items are used as given and in
// order.
ContinueEntry entryWith(std::vector<WorkItem> items) {
  return ContinueEntry{.date = kNow, .items = std::move(items), .connected = true};
}

const Palette kLight = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor);

// Reads an element's plain colour resolved in the light scheme, for comparing with palette
// colours.
ui::RGBA colorOf(const Element& e) { return std::get<ui::Color>(*e.color).resolve(ColorScheme::light); }

// 0.125 is 12.5 % and rounds to 13, and −0.125 rounds to −13. 0.005 is half a percent and rounds
// to 1, and 0.004 gives 0. −1e30 overflows a 64-bit percent and NaN has none, so both give
// nullopt.
TEST(RecentRowPercent, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
  struct Case {
    double fraction;
    std::optional<std::int64_t> percent;
  };
  const std::vector<Case> cases{
      {0.125, 13}, {0.62, 62}, {1, 100}, {0.005, 1}, {0.004, 0}, {-0.125, -13},
      {-1e30, std::nullopt}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RecentRow::percent(c.fraction), c.percent) << c.fraction;
}

TEST(ContinueWidgetViewSmall, OnlyTheHeroWithoutButtonWhereOrProgressText) {
  const ContinueEntry e = sampleEntry();
  ASSERT_GE(e.items.size(), 3u);
  const WorkItem& first = e.items.front();
  ASSERT_TRUE(first.fraction) << "the sample's newest item is a paper with a target";
  const auto w = lay(e, WidgetFamily::systemSmall);

  EXPECT_EQ(w.widgetURL, "velloquin://arbeit/" + first.id);
  // The whole card is tappable only through widgetURL; no element is a link.
  EXPECT_TRUE(ofKind(w.root, ElementKind::link).empty()) << "no button, no rows, no chips";
  EXPECT_TRUE(hasText(w.root, "Weiterarbeiten"));
  const Element* title = ui::findText(w.root, first.title);
  ASSERT_NE(title, nullptr);
  EXPECT_LE(title->lineCount, 3);
  // The title may shrink to 85 % of 15 points but not grow past 15.
  EXPECT_GE(title->font->size, 15 * 0.85);
  EXPECT_LE(title->font->size, 15);
  EXPECT_FALSE(hasText(w.root, *first.progressText));
  EXPECT_FALSE(hasText(w.root, *first.lastHeading));
  EXPECT_FALSE(hasText(w.root, "ZULETZT"));
  // Shapes exactly 4 points high are taken as the progress bar.
  const auto bars = ui::findAll(w.root, [](const Element& el) {
    return el.kind == ElementKind::shape && el.frame.height() == 4;
  });
  EXPECT_FALSE(bars.empty()) << "the progress bar still shows";
}

TEST(ContinueWidgetView, MetaLineShowsContextWithIconAndLiveAge) {
  const ContinueEntry e = sampleEntry();
  const WorkItem& first = e.items.front();
  // The medium card has room for the icon; the small one leaves the icon out before the
  // context loses its first word, and the age is whole in both.
  for (const auto& [family, withIcon] : {std::pair{WidgetFamily::systemMedium, true},
                                         std::pair{WidgetFamily::systemSmall, false}}) {
    SCOPED_TRACE(withIcon ? "medium" : "small");
    const auto w = lay(e, family);
    // Medium expects icon, space and the first 10 bytes of the context, and small the same bytes
    // without the icon.
    const std::string start = withIcon ? *first.icon + " " + first.context->substr(0, 10) : first.context->substr(0, 10);
    const auto contexts = ui::findAll(w.root, [&](const Element& el) {
      return el.kind == ElementKind::text && el.text.starts_with(start);
    });
    ASSERT_EQ(contexts.size(), 1u);
    const Element* context = contexts.front();
    const Element* dot = ui::findText(w.root, "·");
    const Element* age = ui::findText(w.root, "vor 1 Stunde");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(age, nullptr);
    // Context, dot and age must run left to right without overlap.
    EXPECT_LT(context->frame.maxX(), dot->frame.minX());
    EXPECT_LT(dot->frame.maxX(), age->frame.minX());
    for (const Element* part : {context, dot, age}) {
      EXPECT_EQ(colorOf(*part), kLight.muted.resolve(ColorScheme::light));
      EXPECT_EQ(part->font->size, 10);
    }
  }
}

TEST(ContinueWidgetViewSmall, MetaLineKeepsItsSeparatorWholeAndCutsTheContextRatherThanDropIt) {
  // A note written some hours ago in a folder. The small card has room for a short
  // folder with its emoji; a long one keeps its first word while there is room for it,
  // else as many letters as fit.
  const struct {
    const char* folder;
    const char* icon;
    double hours;
    const char* age;
    const char* shown;   // the context as drawn, when it is whole or cut after a word
    const char* prefix;  // else: how it starts before its "…"
  } cases[] = {
      {"Uni", "📓", 5, "vor 5 Stunden", "📓 Uni", nullptr},
      {"Seminar Stadtsoziologie und Raumtheorie", "📓", 1, "vor 1 Stunde", "📓 Seminar…", nullptr},
      {"Masterarbeit Nachbarschaftsnetzwerke", "📓", 5, "vor 5 Stunden", nullptr, "Master"},
      {"Donaudampfschifffahrtsgesellschaftskapitän", "🏙️", 5, "vor 5 Stunden", nullptr, "Donau"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}, {} h", c.folder, c.hours));
    NoteItem written;
    written.id = "n1";
    written.title = "Interviewleitfaden";
    written.folder = c.folder;
    written.icon = c.icon;
    // Snapshots store update times in milliseconds, so hours are turned into seconds and then into
    // milliseconds.
    written.updatedAt = kNow.addingSeconds(-c.hours * kHour).millisecondsSince1970();
    Snapshot snapshot;
    snapshot.notes = std::vector<NoteItem>{written};
    WidgetData data;
    data.snapshot = std::move(snapshot);
    const platform::testing::FixedClock clock(kNow);
    const auto w = lay(ContinueEntry::make(data), WidgetFamily::systemSmall);

    const Element* dot = ui::findText(w.root, "·");
    const Element* age = ui::findText(w.root, c.age);
    ASSERT_NE(dot, nullptr) << "the separator stays whole";
    ASSERT_NE(age, nullptr);
    // The context is the one text wholly left of the dot whose centre lies within 2 points of the
    // dot's centre, that is, on the same line.
    const auto before = ui::findAll(w.root, [&](const Element& e) {
      return e.kind == ElementKind::text && e.frame.maxX() <= dot->frame.minX() &&
             std::abs(e.frame.center().y - dot->frame.center().y) < 2;
    });
    ASSERT_EQ(before.size(), 1u) << "the context comes first";
    const std::string context = before.front()->text;
    // Cases with shown compare exactly, covering a whole short folder and a cut after the first
    // word; the others only check the prefix and the ellipsis.
    if (c.shown) {
      EXPECT_EQ(context, c.shown);
    } else {
      EXPECT_TRUE(context.starts_with(c.prefix)) << context;
      EXPECT_TRUE(context.ends_with("…")) << context;
    }
    EXPECT_LT(dot->frame.maxX(), age->frame.minX());
    // The age must end inside 170 − 16, so cutting the context is what leaves it room.
    EXPECT_LE(age->frame.maxX(), 170 - 16 + 1e-9);
  }
}

TEST(ContinueWidgetViewSmall, ContextWithoutDateStillEndsInTheSeparator) {
  WorkItem item = note("n1", "Uni", std::nullopt);
  const auto w = lay(entryWith({item}), WidgetFamily::systemSmall);
  const std::vector<std::string> texts = testing::texts(w.root);
  ASSERT_GE(texts.size(), 2u);
  // Without an update date the age is absent and the dot is the last text.
  EXPECT_EQ(texts[texts.size() - 2], "Uni");
  EXPECT_EQ(texts.back(), "·");
  EXPECT_EQ(w.widgetURL, "velloquin://notiz/n1");
}

TEST(ContinueWidgetViewMedium, OneItemShowsTheSectionTitleAndTwoChipsBesideTheHero) {
  const WorkItem item = paper("p1", 0.15625);
  const auto w = lay(entryWith({item}), WidgetFamily::systemMedium);
  // Links come in order: the hero's button first, then the two chips; one item means no recent
  // rows.
  EXPECT_EQ(links(w.root), (std::vector<std::string>{"velloquin://arbeit/p1", "velloquin://neu/notiz",
                                                     "velloquin://neu/aufgabe"}));
  const Element* section = ui::findText(w.root, "ZULETZT");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->font->size, 8.5);
  EXPECT_EQ(section->font->weight, ui::Font::Weight::bold);
  // The section title starts at 364 − 16 − 124, where the 124-wide column ends at the trailing
  // edge 364 − 16.
  EXPECT_NEAR(section->frame.minX(), 364 - 16 - 124, 1e-9) << "the column is 124 wide";
  EXPECT_TRUE(hasText(w.root, "1.250 / 8.000 Wörter"));
  EXPECT_FALSE(hasText(w.root, "Methode")) << "no last heading in medium";

  const Element* button = linkTo(w.root, "velloquin://arbeit/p1");
  // Only the capsule shape takes the accent tint; the link itself does not.
  EXPECT_FALSE(button->accentable);
  EXPECT_TRUE(ui::findKind(*button, ElementKind::shape)->accentable);
  const Element* label = ui::findText(*button, "Weiter");
  EXPECT_EQ(std::get<ui::Color>(*label->color), ui::Color::white());
  // The label sits 11 points inside the button's leading edge, and the chip text ends 8 points
  // before the chip's trailing edge.
  EXPECT_NEAR(label->frame.minX() - button->frame.minX(), 11, 1e-9);
  const Element* chip = linkTo(w.root, "velloquin://neu/notiz");
  const Element* chipText = ui::findText(*chip, "Notiz");
  EXPECT_EQ(colorOf(*chipText), kLight.accent.resolve(ColorScheme::light));
  EXPECT_NEAR(chip->frame.maxX() - chipText->frame.maxX(), 8, 1e-9);
}

TEST(ContinueWidgetViewMedium, TwoPlainRowsForTheNextItems) {
  const auto w = lay(entryWith({paper("p1"), paper("p2", 0.5), note("n1", "Uni", "Kapitel"), paper("p3")}),
                     WidgetFamily::systemMedium);
  // Medium shows the second and third items; the fourth, p3, is cut by the two-row limit.
  const Element* second = linkTo(w.root, "velloquin://arbeit/p2");
  const Element* third = linkTo(w.root, "velloquin://notiz/n1");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(linkTo(w.root, "velloquin://arbeit/p3"), nullptr);
  // Plain rows draw only the title, even when the item has a context or a fraction.
  EXPECT_EQ(testing::texts(*second), (std::vector<std::string>{"Arbeit p2"})) << "no context, no percentage";
  EXPECT_EQ(testing::texts(*third), (std::vector<std::string>{"Notiz n1"}));
}

// Four detailed rows are the most; with a two-line hero and its last heading only three
// fit above the quick actions, which would otherwise be pushed past the bottom edge.
TEST(ContinueWidgetViewLarge, SixItemsShowHeroWithWhereAndTheDetailedRowsThatFit) {
  // Six items make wanted = min(4, 5) = 4. Only p2 and n1 fit, so the count line reads 4 − 2 = 2.
  const ContinueEntry e = entryWith({paper("p1", 0.3), paper("p2", 0.125), note("n1", "Uni", "Kapitel"),
                                     note("n2", std::nullopt, "Fragen"), note("n3", std::nullopt, std::nullopt),
                                     paper("p6")});
  const auto w = lay(e, WidgetFamily::systemLarge);
  EXPECT_TRUE(hasText(w.root, "Methode")) << "the hero's last heading";
  // Links come in order: hero button, the two rows, then the three large chips.
  EXPECT_EQ(links(w.root),
            (std::vector<std::string>{"velloquin://arbeit/p1", "velloquin://arbeit/p2", "velloquin://notiz/n1",
                                      "velloquin://neu/notiz", "velloquin://neu/aufgabe", "velloquin://neu/termin"}));
  EXPECT_TRUE(hasText(w.root, "+ 2 weitere")) << "the rows the height leaves out are counted";
  // n2 has a heading but no folder, so its row's second text is the heading.
  const auto headingOnly = lay(entryWith({paper("p1"), note("n2", std::nullopt, "Fragen")}), WidgetFamily::systemLarge);
  EXPECT_EQ(testing::texts(*linkTo(headingOnly.root, "velloquin://notiz/n2")),
            (std::vector<std::string>{"Notiz n2", "Fragen"}))
      << "a note without folder shows its last heading";
  EXPECT_FALSE(hasText(w.root, "Notiz n3"));
  EXPECT_FALSE(hasText(w.root, "Arbeit p6"));
  // The last chip must end by the bottom limit 382 − 16, with half a point of tolerance.
  EXPECT_LE(linkTo(w.root, "velloquin://neu/termin")->frame.maxY(), 382 - 16 + 0.5) << "the quick actions stay inside";

  // A detailed paper row shows title, context and percent, with 0.125 rounded to "13 %".
  EXPECT_EQ(testing::texts(*linkTo(w.root, "velloquin://arbeit/p2")),
            (std::vector<std::string>{"Arbeit p2", "Hausarbeit", "13 %"}));
  EXPECT_EQ(testing::texts(*linkTo(w.root, "velloquin://notiz/n1")),
            (std::vector<std::string>{"Notiz n1", "Uni"}));

  const Element* paperRow = linkTo(w.root, "velloquin://arbeit/p2");
  const Element* noteRow = linkTo(w.root, "velloquin://notiz/n1");
  EXPECT_EQ(ui::findKind(*paperRow, ElementKind::symbol)->text, "doc.richtext");
  EXPECT_EQ(ui::findKind(*noteRow, ElementKind::symbol)->text, "note.text");
  // The title starts after a 14-wide symbol column plus a 7-point gap.
  EXPECT_NEAR(ui::findText(*noteRow, "Notiz n1")->frame.minX() - noteRow->frame.minX(), 14 + 7, 1e-9)
      << "the symbol column is 14 wide";
  const Element* percent = ui::findText(*paperRow, "13 %");
  EXPECT_NEAR(percent->frame.maxX(), 364 - 16, 1e-9) << "the percentage sits at the trailing edge";
  EXPECT_TRUE(percent->font->monospacedDigits);

  const auto rows = ofKind(w.root, ElementKind::link);
  // rows[0] is the hero's button, so this one pass compares the gap between the first two recent
  // rows, p2 and n1.
  for (std::size_t i = 2; i < 3; ++i) {
    EXPECT_NEAR(rows[i]->frame.minY() - rows[i - 1]->frame.maxY(), 9, 1e-9) << "rows 9 apart";
  }
}

TEST(ContinueWidgetViewLarge, OneItemKeepsItsSectionAndTheHeroAtTheTop) {
  const auto w = lay(entryWith({paper("p1", 0.3)}), WidgetFamily::systemLarge);
  const Element* title = ui::findText(w.root, "Arbeit p1");
  const Element* section = ui::findText(w.root, "ZULETZT");
  const Element* empty = ui::findText(w.root, "Noch keine weiteren Notizen oder Arbeiten.");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(empty, nullptr);
  // The hairline is the only shape 0.5 high and wider than 300.
  const auto hairlines = ui::findAll(w.root, [](const Element& e) {
    return e.kind == ElementKind::shape && e.frame.height() == 0.5 && e.frame.width() > 300;
  });
  ASSERT_EQ(hairlines.size(), 1u);
  // Vertical order must be title, hairline, section title, empty line, then chips.
  EXPECT_LT(title->frame.maxY(), hairlines.front()->frame.minY());
  EXPECT_LT(hairlines.front()->frame.maxY(), section->frame.minY());
  EXPECT_LT(section->frame.maxY(), empty->frame.minY());
  // The hero's header, title and button sit together under the top margin, not pushed
  // down by the room the single item leaves.
  EXPECT_LT(title->frame.minY(), 16 + 40);
  EXPECT_LT(empty->frame.maxY(), linkTo(w.root, "velloquin://neu/notiz")->frame.minY());
  // wanted is 0 here, so MoreRows gets count 0 and must draw no "+ 1 weitere".
  EXPECT_FALSE(hasText(w.root, "+ 1 weitere"));
}

TEST(ContinueWidgetViewLarge, RowsTheHeightLeavesOutAreCounted) {
  // Long titles and contexts on every item make each row and the hero as tall as they get.
  std::vector<WorkItem> items;
  // Five papers with long titles and progress make the hero and every row as tall as they get.
  for (const char* id : {"p1", "p2", "p3", "p4", "p5"}) {
    WorkItem item = paper(id, 0.5);
    item.title = std::string("Eine sehr lange Überschrift einer Arbeit, die zwei Zeilen braucht ") + id;
    items.push_back(item);
  }
  const auto w = lay(entryWith(items), WidgetFamily::systemLarge);
  std::size_t rows = 0;
  // Counts the recent rows that fitted; the count line must read 4 minus that.
  for (const char* id : {"p2", "p3", "p4", "p5"}) rows += linkTo(w.root, std::string("velloquin://arbeit/") + id) ? 1 : 0;
  ASSERT_LT(rows, 4u) << "the test needs rows the height leaves out";
  EXPECT_TRUE(hasText(w.root, fmt::format("+ {} weitere", 4 - rows)));
  EXPECT_LE(linkTo(w.root, "velloquin://neu/termin")->frame.maxY(), 382 - 16 + 0.5);
}

// Large passes showWhere, so the sample hero shows its last heading in muted colour next to its
// progress text.
TEST(ContinueWidgetViewLarge, SampleHeroShowsItsLastHeading) {
  const ContinueEntry e = sampleEntry();
  const auto w = lay(e, WidgetFamily::systemLarge);
  const WorkItem& first = e.items.front();
  ASSERT_TRUE(first.lastHeading);
  const Element* where = ui::findText(w.root, *first.lastHeading);
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(colorOf(*where), kLight.muted.resolve(ColorScheme::light));
  EXPECT_TRUE(hasText(w.root, *first.progressText));
}

TEST(ContinueWidgetView, EmptyAndNotConnectedStates) {
  struct Case {
    ContinueEntry entry;
    WidgetFamily family;
    std::string title;
    bool message;
  };
  const std::string emptyMessage =
      "Sobald du eine Notiz oder Arbeit schreibst, kommst du hier mit einem Klick zurück.";
  const std::string notConnectedMessage = "Sobald Velloquin einmal läuft, erscheinen hier deine Daten.";
  const ContinueEntry empty = entryWith({});
  const ContinueEntry offline{.date = kNow, .items = {}, .connected = false};
  // Small drops the message in both states. Every case opens the notes through widgetURL and draws
  // no links.
  const std::vector<Case> cases{
      {empty, WidgetFamily::systemSmall, "Leg los", false},
      {empty, WidgetFamily::systemMedium, "Leg los", true},
      {empty, WidgetFamily::systemLarge, "Leg los", true},
      {offline, WidgetFamily::systemSmall, "Velloquin öffnen", false},
      {offline, WidgetFamily::systemMedium, "Velloquin öffnen", true},
  };
  for (const Case& c : cases) {
    const auto w = lay(c.entry, c.family);
    EXPECT_TRUE(hasText(w.root, c.title));
    const std::string& message = c.entry.connected ? emptyMessage : notConnectedMessage;
    EXPECT_EQ(hasText(w.root, message), c.message) << c.title;
    EXPECT_EQ(w.widgetURL, "velloquin://notizen");
    EXPECT_TRUE(ofKind(w.root, ElementKind::link).empty());
  }
}

// Dark scheme with the accented rendering mode is the tinted case checked here.
TEST(ContinueWidgetView, TintedModesKeepTheButtonLabelReadableOnTheAccentCapsule) {
  const auto w = lay(entryWith({paper("p1")}), WidgetFamily::systemMedium, ColorScheme::dark,
                     WidgetRenderingMode::accented);
  const Element* button = linkTo(w.root, "velloquin://arbeit/p1");
  const Element* label = ui::findText(*button, "Weiter");
  // The label falls back to primary instead of white and is kept out of the accent group, while
  // the capsule still takes the tint.
  EXPECT_EQ(std::get<ui::Color>(*label->color), ui::Color::primary());
  EXPECT_FALSE(label->accentable) << "a tinted label would vanish into the tinted capsule";
  EXPECT_TRUE(ui::findKind(*button, ElementKind::shape)->accentable);
}

}  // namespace
}  // namespace velloquin::continue_
