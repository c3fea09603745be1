/*
 * Lays TaskRow out in a medium widget and checks the rendered element tree. The tests cover the
 * intent the tick sends, which parts carry a link, and which texts each style draws at which size
 * and colour. They also cover how done, missing or malformed fields change the row, and how a
 * narrow inline row gives way. Every row is laid out against the fixed date kNow, and expected
 * colours are checked against the light full-colour palette kLight.
 */
#include "design/components/task_row.hpp"

#include <gtest/gtest.h>

#include "design/palette.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/layout/text_engine.hpp"
#include "platform/ui/render/hit_testing.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin {
namespace {

using nlohmann::json;
using testing::hex;
using testing::LaidOut;
using Style = TaskRow::Style;

const foundation::Date kNow = berlin("2025-03-05T09:30");  // a Wednesday
const Palette kLight = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);

// A task with every field set: its due day is kNow's date, one check-list item of three is done,
// and priority 2 has a ring colour.
TaskItem openTask() {
  TaskItem t;
  t.id = "t1";
  t.title = "Exzerpt schreiben";
  t.project = "Hausarbeit";
  t.icon = "🏙";
  t.due = "2025-03-05";
  t.prio = 2;
  t.check = std::vector<std::int64_t>{1, 3};
  return t;
}

// The open task with done set, so every other field still reaches the row.
TaskItem doneTask() {
  TaskItem t = openTask();
  t.done = true;
  return t;
}

/// The row alone in a medium-sized widget, as it would sit in a list.
LaidOut row(const TaskItem& task, Style style) {
  // The widget URL lets the compact test see a tap fall through to the widget's own link.
  const ui::View view = ui::View(TaskRow{.task = task, .now = kNow, .style = style})
                            .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading})
                            .padding(16)
                            .widgetURL("velloquin://aufgaben");
  return testing::layOut(view, testing::renderOptions("VelloquinToDos", "systemMedium", kNow));
}

TEST(TaskRow, TickBoxRunsTheToggleWithTheOppositeDoneState) {
  struct Case {
    std::optional<bool> done;
    std::string sent;
  };
  // An absent done flag behaves like false; the parameter goes out as a text, not a boolean.
  for (const Case& c : {Case{std::nullopt, "true"}, Case{false, "true"}, Case{true, "false"}}) {
    TaskItem task = openTask();
    task.done = c.done;
    // Every style must carry exactly one button.
    for (Style style : {Style::compact, Style::inline_, Style::detailed}) {
      const auto buttons = row(task, style).all("button");
      ASSERT_EQ(buttons.size(), 1u);
      EXPECT_EQ(buttons[0]["intent"],
                (json{{"type", "ToggleTaskIntent"}, {"parameters", {{"taskId", "t1"}, {"done", c.sent}}}}))
          << "done " << (c.done ? (*c.done ? "true" : "false") : "absent");
    }
  }
}

TEST(TaskRow, InlineAndDetailedLabelsOpenTheTaskWhileCompactFallsThrough) {
  for (Style style : {Style::inline_, Style::detailed}) {
    const LaidOut w = row(openTask(), style);
    const auto links = w.all("link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["link"], "velloquin://aufgabe/t1");
    EXPECT_EQ(LaidOut::texts(links[0]).front(), "Exzerpt schreiben");
  }

  const LaidOut compact = row(openTask(), Style::compact);
  EXPECT_TRUE(compact.all("link").empty());
  const json title = compact.text("Exzerpt schreiben");
  // Hits five points inside the title's frame: with no link on the compact label, the hit lands on
  // the widget URL.
  const auto hit = ui::hitTest(compact.widget, {title["frame"]["x"].get<double>() + 5,
                                                title["frame"]["y"].get<double>() + 5});
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->isWidgetURL);
  EXPECT_EQ(hit->url, "velloquin://aufgaben");
}

TEST(TaskRow, StylesDrawTheirOwnPartsAtTheirSizes) {
  const LaidOut compact = row(openTask(), Style::compact);
  EXPECT_EQ(compact.texts(), (std::vector<std::string>{"Exzerpt schreiben"}));
  EXPECT_EQ(compact.text("Exzerpt schreiben")["font"]["size"], 11.5);
  // The compact tick box is 14 points wide; the other styles use 15.
  EXPECT_EQ(compact.all("button")[0]["frame"]["width"], 14);

  const LaidOut inlined = row(openTask(), Style::inline_);
  // The inline order follows the HStack: title, count, icon, due day.
  EXPECT_EQ(inlined.texts(), (std::vector<std::string>{"Exzerpt schreiben", "1/3", "🏙", "Heute"}));
  EXPECT_EQ(inlined.text("Exzerpt schreiben")["font"]["size"], 12);
  EXPECT_EQ(inlined.text("1/3")["font"]["size"], 9.5);
  EXPECT_EQ(inlined.text("1/3")["color"], hex(kLight.faint));
  EXPECT_EQ(inlined.text("🏙")["font"]["size"], 10);
  EXPECT_EQ(inlined.text("Heute")["font"]["size"], 10.5);
  EXPECT_EQ(inlined.all("button")[0]["frame"]["width"], 15);
  // The due day sits at the right edge, after the spacer.
  EXPECT_NEAR(testing::maxX(inlined.text("Heute")), 364 - 16, 0.5);

  const LaidOut detailed = row(openTask(), Style::detailed);
  // Detailed texts run title first, then due day, project line and count in the details row.
  EXPECT_EQ(detailed.texts(), (std::vector<std::string>{"Exzerpt schreiben", "Heute", "🏙 Hausarbeit", "1/3"}));
  EXPECT_EQ(detailed.text("Heute")["font"]["size"], 10);
  EXPECT_EQ(detailed.text("🏙 Hausarbeit")["color"], hex(kLight.muted));
  ASSERT_EQ(detailed.all("symbol").size(), 1u);  // an open tick box has no mark
  EXPECT_EQ(detailed.all("symbol")[0]["symbol"], "checklist");
  // Title over the detail line; the tick box sits one point below the row's top.
  EXPECT_GT(detailed.text("Heute")["frame"]["y"].get<double>(),
            testing::maxY(detailed.text("Exzerpt schreiben")));
  // The detailed tick's one-point top padding puts its frame exactly one point below the link's.
  EXPECT_EQ(detailed.all("button")[0]["frame"]["y"].get<double>(),
            detailed.all("link")[0]["frame"]["y"].get<double>() + 1);
}

TEST(TaskRow, DoneTaskIsStruckThroughMutedAndLosesDueAndCount) {
  const LaidOut inlined = row(doneTask(), Style::inline_);
  // Done hides the count and the due day inline; the icon stays.
  EXPECT_EQ(inlined.texts(), (std::vector<std::string>{"Exzerpt schreiben", "🏙"}));
  const json title = inlined.text("Exzerpt schreiben");
  EXPECT_EQ(title["color"], hex(kLight.muted));
  const ui::Element* drawn = ui::findText(inlined.widget.root, "Exzerpt schreiben");
  ASSERT_TRUE(drawn && drawn->textBlock);
  ASSERT_EQ(drawn->textBlock->decorations.size(), 1u);
  // The strike-through line takes the faint colour while the text itself is muted.
  EXPECT_EQ(drawn->textBlock->decorations[0].color, kLight.faint.resolve(ui::ColorScheme::light));

  // The detailed label keeps its check-list label and project, but not the due day.
  const LaidOut detailed = row(doneTask(), Style::detailed);
  EXPECT_EQ(detailed.texts(), (std::vector<std::string>{"Exzerpt schreiben", "🏙 Hausarbeit", "1/3"}));

  // An open title carries no decoration at all, so the strike is tied to done.
  const LaidOut openRow = row(openTask(), Style::inline_);
  const ui::Element* open = ui::findText(openRow.widget.root, "Exzerpt schreiben");
  ASSERT_TRUE(open && open->textBlock);
  EXPECT_TRUE(open->textBlock->decorations.empty());
}

TEST(TaskRow, CheckCountNeedsTwoNumbersWithAPositiveTotal) {
  struct Case {
    std::vector<std::int64_t> check;
    std::optional<std::string> shown;
  };
  // One number, three numbers and a zero total all fail; a zero done count and a done count above
  // the total both show.
  for (const Case& c : {Case{{3}, std::nullopt}, Case{{1, 2, 3}, std::nullopt}, Case{{2, 0}, std::nullopt},
                        Case{{0, 4}, "0/4"}, Case{{5, 4}, "5/4"}}) {
    TaskItem task = openTask();
    task.check = c.check;
    for (Style style : {Style::inline_, Style::detailed}) {
      const LaidOut w = row(task, style);
      const auto texts = w.texts();
      // When no count is expected, the search looks for "-", which no row draws, so hasCount ends
      // false.
      const bool hasCount = std::find(texts.begin(), texts.end(), c.shown.value_or("-")) != texts.end();
      EXPECT_EQ(hasCount, c.shown.has_value()) << c.check.size() << " numbers";
      if (!c.shown) {
        EXPECT_EQ(texts.size(), 3u);  // title, icon or project, due day
      }
    }
  }
}

TEST(TaskRow, EmptyIconIsLeftOutInlineButKeepsItsBlankInTheProjectLine) {
  TaskItem task = openTask();
  // An empty icon with no check list separates the two ways the icon is read.
  task.icon = "";
  task.check.reset();
  // Inline drops the empty icon because present() rejects it.
  EXPECT_EQ(row(task, Style::inline_).texts(), (std::vector<std::string>{"Exzerpt schreiben", "Heute"}));
  EXPECT_EQ(row(task, Style::detailed).texts(),
            (std::vector<std::string>{"Exzerpt schreiben", "Heute", " Hausarbeit"}));

  // With no icon at all, the project line has no leading blank.
  task.icon.reset();
  EXPECT_EQ(row(task, Style::detailed).texts(),
            (std::vector<std::string>{"Exzerpt schreiben", "Heute", "Hausarbeit"}));
}

TEST(TaskRow, MissingTitleReadsOhneTitel) {
  // Absent and empty titles both fall back.
  for (std::optional<std::string> title : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    TaskItem task = openTask();
    task.title = title;
    EXPECT_EQ(row(task, Style::compact).texts(), (std::vector<std::string>{"Ohne Titel"}));
  }
}

TEST(TaskRow, RingTakesThePriorityColourOrTheDefault) {
  struct Case {
    std::optional<std::int64_t> prio;
    ui::Color ring;
  };
  // Priorities 1 and 3 take their palette colours. Absent, 0, 7 and a value beyond int's range get
  // no palette colour, and the test expects the faint ring for them.
  const Case cases[] = {{1, *kLight.prio(1)}, {3, *kLight.prio(3)}, {std::nullopt, kLight.faint},
                        {0, kLight.faint},    {7, kLight.faint},    {std::int64_t{1} << 32 | 1, kLight.faint}};
  for (const Case& c : cases) {
    TaskItem task = openTask();
    task.prio = c.prio;
    // Only the tick button is searched, and an open tick holds exactly one shape.
    const auto shapes = LaidOut::all(row(task, Style::inline_).all("button")[0], "shape");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]["shape"]["stroke"]["color"], hex(c.ring)) << (c.prio ? *c.prio : -1);
  }
}

/// The inline row of `task` in a column `width` points wide.
LaidOut inlineRowIn(const TaskItem& task, double width) {
  // The inner frame fixes the row's width; the outer frame fills the widget so the row keeps that
  // width at the top left.
  const ui::View view = ui::View(TaskRow{.task = task, .now = kNow, .style = Style::inline_})
                            .frame({.width = width, .alignment = ui::Alignment::topLeading})
                            .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
  return testing::layOut(view, testing::renderOptions("VelloquinToDos", "systemMedium", kNow));
}

TEST(TaskRow, ANarrowInlineRowLeavesOutIconThenCountBeforeTheTitleLosesItsFirstWord) {
  TaskItem task = openTask();
  // A long title, so the narrower widths must give way.
  task.title = "Exzerpt schreiben und gegenlesen lassen";
  task.due = "2025-03-01";  // "seit 4 T."
  // At 165 points the icon is dropped, at 145 the count as well, and at 100 only the last-resort
  // candidate fits, cutting the title inside its first word.
  const struct {
    double width;
    bool icon;
    bool count;
    const char* titleStart;
  } cases[] = {
      {330, true, true, "Exzerpt schreiben"},
      {165, false, true, "Exzerpt"},
      {145, false, false, "Exzerpt"},
      {100, false, false, "E"},  // nothing left to leave out: only now is the word cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const LaidOut w = inlineRowIn(task, c.width);
    EXPECT_EQ(w.text("🏙").is_null(), !c.icon);
    EXPECT_EQ(w.text("1/3").is_null(), !c.count);
    ASSERT_FALSE(w.text("seit 4 T.").is_null()) << "the due text is whole";
    // The due text's right edge stays inside the column, within half a point.
    EXPECT_LE(testing::maxX(w.text("seit 4 T.")), c.width + 0.5);
    const auto texts = w.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts.front().starts_with(c.titleStart)) << texts.front();
  }
}

TEST(TaskRow, RowIsInvalidatableAsAWhole) {
  const LaidOut w = row(openTask(), Style::inline_);
  // Exactly one group is marked invalidatable, and it holds the row's only button and link.
  const auto groups = w.all("group");
  const auto marked = std::count_if(groups.begin(), groups.end(),
                                    [](const json& g) { return g.value("invalidatable", false); });
  ASSERT_EQ(marked, 1);
  for (const json& g : groups) {
    if (!g.value("invalidatable", false)) continue;
    EXPECT_EQ(LaidOut::all(g, "button").size(), 1u);
    EXPECT_EQ(LaidOut::all(g, "link").size(), 1u);
  }
}

}  // namespace
}  // namespace velloquin
