#include "widgets/todo/todo_widget_view.hpp"

#include <gtest/gtest.h>

#include "data/samples.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/borrowed_tasks.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin::todo {
namespace {

using nlohmann::json;
using testing::hex;
using testing::LaidOut;
using Texts = std::vector<std::string>;

// Day distances in every test are measured from this date.
const foundation::Date kNow = berlin("2025-03-01T09:30");  // a Saturday
const Palette kLight = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);

// Every task gets the title "Aufgabe <id>", which tests use to find its row.
TaskItem task(std::string id, std::optional<std::string> due = std::nullopt, bool done = false) {
  TaskItem t;
  t.id = id;
  t.title = "Aufgabe " + id;
  t.done = done;
  t.due = std::move(due);
  return t;
}

std::vector<TaskItem> numbered(int count, const std::string& prefix, std::optional<std::string> due) {
  std::vector<TaskItem> tasks;
  for (int i = 1; i <= count; ++i) tasks.push_back(task(prefix + std::to_string(i), due));
  return tasks;
}

// overdue is set apart from the tasks, so a test can ask for the danger tint regardless of their
// dates.
TodoEntry entry(std::vector<TaskItem> open, std::vector<TaskItem> doneToday = {}, std::int64_t overdue = 0) {
  TodoEntry e;
  e.date = kNow;
  e.title = "Heute";
  e.openCount = static_cast<std::int64_t>(open.size());
  e.open = testing::borrowed(std::move(open));
  e.doneToday = testing::borrowed(std::move(doneToday));
  e.overdue = overdue;
  e.filter = TodoFilter::heute;
  e.connected = true;
  return e;
}

// Lays out under the widget kind at kNow, with the family given by name.
LaidOut draw(const TodoEntry& e, const std::string& family) {
  return testing::layOut(TodoWidgetView(e), testing::renderOptions("VelloquinToDos", family, kNow));
}

// The task ids carried by the tick buttons, in layout order, which is the order the rows are
// drawn.
std::vector<std::string> tickedIds(const LaidOut& w) {
  std::vector<std::string> ids;
  for (const json& b : w.all("button")) ids.push_back(b["intent"]["parameters"]["taskId"]);
  return ids;
}

/// Group titles of the large layout: the texts drawn in 9-point bold.
Texts groupTitles(const LaidOut& w) {
  Texts titles;
  for (const json& t : w.all("text")) {
    if (t["font"]["size"] == 9 && t["font"]["weight"] == "bold") titles.push_back(t["text"]);
  }
  return titles;
}

TEST(TodoWidgetView, SmallShowsFourCompactRowsAndAnnouncesTheRest) {
  // Seven open tasks with one counted as overdue: four compact rows, a count of 7 in the danger
  // tint, and "+ 3 weitere" for 7 − 4.
  const LaidOut w = draw(entry(numbered(7, "t", "2025-03-01"), {}, 1), "systemSmall");
  EXPECT_EQ(tickedIds(w), (Texts{"t1", "t2", "t3", "t4"}));
  EXPECT_TRUE(w.all("link").empty());  // compact rows open nothing themselves

  const json count = w.text("7");
  ASSERT_FALSE(count.is_null());
  EXPECT_EQ(count["color"], hex(kLight.danger));  // one overdue task, even though filtered out
  EXPECT_EQ(count["font"]["size"], 18);
  EXPECT_EQ(count["contentTransition"], "numericText");
  EXPECT_EQ(count["accentable"], true);
  EXPECT_EQ(w.text("Heute")["font"]["design"], "serif");

  const json more = w.text("+ 3 weitere");
  ASSERT_FALSE(more.is_null());
  EXPECT_EQ(more["color"], hex(kLight.muted));
  EXPECT_NEAR(testing::maxY(more), 170 - 16, 0.5);  // pushed to the bottom by the spacer
  EXPECT_GT(more["frame"]["y"].get<double>(), testing::maxY(w.text("Aufgabe t4")));
  EXPECT_EQ(w.dump["widgetURL"], "velloquin://aufgaben");

  // With exactly four open tasks nothing is left to announce, and with no overdue task the count
  // keeps the accent.
  const LaidOut four = draw(entry(numbered(4, "t", "2025-03-01")), "systemSmall");
  EXPECT_EQ(four.text("4")["color"], hex(kLight.accent));
  for (const std::string& text : four.texts()) EXPECT_EQ(text.find("weitere"), std::string::npos);
}

TEST(TodoWidgetView, SmallTitleLeavesOutTheBoardsEmojiAndTakesASecondLineBeforeItIsCut) {
  const struct {
    const char* title;
    const char* shown;
  } cases[] = {
      {"📋 Allgemein", "📋 Allgemein"},                        // fits as it is
      {"🎓 Seminar Stadtsoziologie", "Seminar Stadtsoziologie"},  // no emoji, two lines
  };
  for (const auto& c : cases) {
    TodoEntry e = entry(numbered(7, "t", "2025-03-01"));
    e.title = c.title;
    const LaidOut w = draw(e, "systemSmall");
    const json title = w.text(c.shown);
    ASSERT_FALSE(title.is_null()) << c.title;
    EXPECT_FALSE(w.text("7").is_null()) << "the count stays";
    EXPECT_EQ(testing::drawingFaults(w.dump, 16), std::vector<std::string>{}) << c.title;
    // The rows below make room for a second title line, and the rest is still counted.
    bool counted = false;
    for (const std::string& text : w.texts()) counted = counted || text.ends_with(" weitere");
    EXPECT_TRUE(counted) << c.title;
  }
}

TEST(TodoWidgetView, MediumTopsUpOpenRowsWithTasksDoneToday) {
  std::vector<TaskItem> done = {task("d1", "2025-03-01", true), task("d2", std::nullopt, true),
                                task("d3", std::nullopt, true)};
  // Two open tasks leave two places, filled by d1 and d2 in order; d3 does not fit.
  const LaidOut w = draw(entry(numbered(2, "t", "2025-03-01"), done), "systemMedium");
  EXPECT_EQ(tickedIds(w), (Texts{"t1", "t2", "d1", "d2"}));
  const auto buttons = w.all("button");
  // An open task's button carries done "true" and a done task's button carries "false", so a tap
  // flips the state.
  EXPECT_EQ(buttons[0]["intent"]["parameters"]["done"], "true");
  EXPECT_EQ(buttons[3]["intent"]["parameters"]["done"], "false");
  Texts links;
  for (const json& l : w.all("link")) links.push_back(l["link"]);
  // The add link comes first, from the header, then one link per inline row.
  EXPECT_EQ(links, (Texts{"velloquin://neu/aufgabe", "velloquin://aufgabe/t1", "velloquin://aufgabe/t2",
                          "velloquin://aufgabe/d1", "velloquin://aufgabe/d2"}));
  for (const std::string& text : w.texts()) EXPECT_EQ(text.find("weitere"), std::string::npos);

  // Six open tasks fill all four rows, so no done task is shown.
  const LaidOut full = draw(entry(numbered(6, "t", "2025-03-01"), done), "systemMedium");
  EXPECT_EQ(tickedIds(full), (Texts{"t1", "t2", "t3", "t4"}));
}

TEST(TodoWidgetView, HeaderCountsAllOpenTasksAndLinksToANewTask) {
  for (const std::string family : {"systemMedium", "systemLarge"}) {
    for (std::int64_t overdue : {0, 2}) {
      // Each family and overdue value is drawn: the pill shows all 9 open tasks and turns to
      // danger only when overdue is non-zero.
      const LaidOut w = draw(entry(numbered(9, "t", "2025-03-03"), {}, overdue), family);
      const json pill = w.text("9");
      ASSERT_FALSE(pill.is_null()) << family;
      EXPECT_EQ(pill["color"], hex(overdue ? kLight.danger : kLight.accent)) << family;
      const auto links = w.all("link");
      ASSERT_FALSE(links.empty());
      EXPECT_EQ(links[0]["link"], "velloquin://neu/aufgabe");
      EXPECT_EQ(w.all("symbol")[0]["symbol"], "checklist");
      EXPECT_EQ(w.text("Heute")["color"], hex(kLight.accent));
    }
  }
}

TEST(TodoWidgetView, LargeCutsTenOverdueTasksToEightRows) {
  // Ten overdue tasks take 17 + 8 × 31 = 265 of the 288 points, so only 8 rows are drawn and the
  // two left are announced.
  const LaidOut w = draw(entry(numbered(10, "t", "2025-02-27"), {task("d1", std::nullopt, true)}, 10),
                         "systemLarge");
  EXPECT_EQ(groupTitles(w), (Texts{"ÜBERFÄLLIG"}));  // 23 points left: no room for "Erledigt"
  EXPECT_EQ(w.text("ÜBERFÄLLIG")["color"], hex(kLight.danger));
  EXPECT_EQ(tickedIds(w), (Texts{"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}));
  const json more = w.text("+ 2 weitere in Velloquin");
  ASSERT_FALSE(more.is_null());
  EXPECT_GT(more["frame"]["y"].get<double>(), testing::maxY(w.text("Aufgabe t8")));
  // The remainder sits below the last row and inside the bottom margin.
  EXPECT_LE(testing::maxY(more), 382 - 16 + 0.5);
  for (const json& link : w.all("link")) {
    if (link["link"] != "velloquin://neu/aufgabe") {
      // Apart from the add link, every link leads to one of the overdue tasks.
      EXPECT_EQ(link["link"].get<std::string>().rfind("velloquin://aufgabe/t", 0), 0u);
    }
  }
}

TEST(TodoWidgetView, LargeSharesTheBudgetAcrossGroupsInOrder) {
  // Two overdue, three due today and twenty undated tasks. Overdue leaves 209 points and today
  // leaves 99, so undated gets floor((99 − 17) / 31) = 2 rows. That leaves 20, too little for the
  // done group, and 25 − 7 = 18 tasks are announced.
  std::vector<TaskItem> open = numbered(2, "o", "2025-02-28");
  for (TaskItem& t : numbered(3, "h", "2025-03-01")) open.push_back(t);
  for (TaskItem& t : numbered(20, "n", std::nullopt)) open.push_back(t);
  TodoEntry e = entry(open, {task("d1", std::nullopt, true)}, 2);
  e.filter = TodoFilter::alle;
  const LaidOut w = draw(e, "systemLarge");
  EXPECT_EQ(groupTitles(w), (Texts{"ÜBERFÄLLIG", "HEUTE", "OHNE DATUM"}));
  EXPECT_EQ(tickedIds(w), (Texts{"o1", "o2", "h1", "h2", "h3", "n1", "n2"}));
  EXPECT_FALSE(w.text("+ 18 weitere in Velloquin").is_null());
}

TEST(TodoWidgetView, LargeGroupsByDayDistance) {
  // Seen from Saturday 1 March: the 2nd is tomorrow, the 4th and 8th are this week, the 9th is
  // later, and "bald" has no usable date.
  std::vector<TaskItem> open = {task("tomorrow", "2025-03-02"), task("week", "2025-03-04T09:00"),
                                task("week7", "2025-03-08"),    task("later", "2025-03-09"),
                                task("bad", "bald")};
  const LaidOut w = draw(entry(open, {task("d1", std::nullopt, true)}), "systemLarge");
  // After the four open groups 65 points remain, which is more than 48, so the done group still
  // gets one row.
  EXPECT_EQ(groupTitles(w), (Texts{"MORGEN", "DIESE WOCHE", "SPÄTER", "OHNE DATUM", "ERLEDIGT"}));
  EXPECT_EQ(tickedIds(w), (Texts{"tomorrow", "week", "week7", "later", "bad", "d1"}));
  EXPECT_EQ(w.text("MORGEN")["color"], hex(kLight.muted));
  EXPECT_EQ(w.text("ERLEDIGT")["color"], hex(kLight.ok));
  EXPECT_EQ(w.text("MORGEN")["font"]["size"], 9);
  // Every open task is shown, so nothing is announced.
  for (const std::string& text : w.texts()) EXPECT_EQ(text.find("weitere"), std::string::npos);
}

TEST(TodoWidgetView, DoneTodayStandsInForAnEmptyListExceptInTheSmallSize) {
  // No open task, one done today: medium and large list the done task, and large shows no all-done
  // note.
  const TodoEntry e = entry({}, {task("d1", std::nullopt, true)});
  EXPECT_EQ(tickedIds(draw(e, "systemMedium")), (Texts{"d1"}));
  const LaidOut large = draw(e, "systemLarge");
  EXPECT_EQ(groupTitles(large), (Texts{"ERLEDIGT"}));
  EXPECT_EQ(tickedIds(large), (Texts{"d1"}));
  EXPECT_TRUE(large.text("Für heute alles erledigt").is_null());

  // Small shows the all-done note and no tick box, even with a task done today.
  const LaidOut small = draw(e, "systemSmall");
  EXPECT_TRUE(small.all("button").empty());
  EXPECT_FALSE(small.text("Für heute alles erledigt").is_null());
}

TEST(TodoWidgetView, AllDoneNamesTheFilterAndTheNextTask) {
  struct Case {
    TodoFilter filter;
    std::string message;
  };
  // Each filter is paired with its message and drawn in every family; only "heute" gives the "for
  // today" wording.
  for (const Case& c : {Case{TodoFilter::heute, "Für heute alles erledigt"}, Case{TodoFilter::woche, "Nichts offen"},
                        Case{TodoFilter::alle, "Nichts offen"}, Case{TodoFilter::wichtig, "Nichts offen"}}) {
    for (const std::string family : {"systemSmall", "systemMedium", "systemLarge"}) {
      TodoEntry e = entry({});
      e.filter = c.filter;
      const LaidOut w = draw(e, family);
      const json message = w.text(c.message);
      ASSERT_FALSE(message.is_null()) << family;
      const bool compact = family == "systemSmall";
      EXPECT_EQ(message["font"]["size"], compact ? 12.5 : 14);
      const json seal = w.all("symbol").back();
      EXPECT_EQ(seal["symbol"], "checkmark.seal");
      EXPECT_EQ(seal["color"], hex(kLight.ok));
      EXPECT_EQ(seal["accentable"], true);
      EXPECT_EQ(seal["font"]["size"], compact ? 20 : 24);
      // Compact sits at the leading edge; otherwise centred across the widget.
      const double middle = message["frame"]["x"].get<double>() + message["frame"]["width"].get<double>() / 2;
      // Small starts at the 16-point margin; the other families centre the message across the
      // width.
      if (compact) {
        EXPECT_EQ(message["frame"]["x"], 16);
      } else {
        EXPECT_NEAR(middle, 364 / 2.0, 0.5);
      }
      // No next task is set, so no "Als Nächstes" line may appear.
      for (const std::string& text : w.texts()) EXPECT_EQ(text.rfind("Als Nächstes", 0), std::string::npos);
    }
  }

  TodoEntry withNext = entry({});
  TaskItem next = task("n", "2025-03-07");
  next.title = "Referat üben";
  withNext.next = testing::borrowed(next);
  // Due on Friday 7 March, the line ends in " · Fr", in the muted colour at 11 points.
  const json line = draw(withNext, "systemMedium").text("Als Nächstes: Referat üben · Fr");
  ASSERT_FALSE(line.is_null());
  EXPECT_EQ(line["color"], hex(kLight.muted));
  EXPECT_EQ(line["font"]["size"], 11);

  next.title.reset();
  next.due = "";
  withNext.next = testing::borrowed(next);
  EXPECT_FALSE(draw(withNext, "systemSmall").text("Als Nächstes: ToDo").is_null());
  next.title = "";
  withNext.next = testing::borrowed(next);
  EXPECT_FALSE(draw(withNext, "systemSmall").text("Als Nächstes: ").is_null());
}

TEST(TodoWidgetView, WithoutSnapshotEveryFamilyShowsNotConnected) {
  TodoEntry e = entry(numbered(3, "t", "2025-03-01"));
  e.connected = false;
  for (const std::string family : {"systemSmall", "systemMedium", "systemLarge"}) {
    // A disconnected entry draws no tick box and no title in any family, but a tap still opens the
    // task list.
    const LaidOut w = draw(e, family);
    EXPECT_TRUE(w.all("button").empty()) << family;
    EXPECT_TRUE(w.text("Heute").is_null()) << family;
    EXPECT_EQ(w.dump["widgetURL"], "velloquin://aufgaben");
  }
}

// Long titles are cut at the tail by design; nothing may spill out of the margins.
TEST(TodoWidgetView, SampleStaysInsideTheMarginsOfEveryFamily) {
  // The sample data under the "alle" filter, checked so that every text stays within 16 points of
  // each edge of the family's display size.
  Snapshot sample = Samples::snapshot(kNow);
  const WidgetData data{sample, {}, true};
  TodoConfigIntent config;
  config.filter = TodoFilter::alle;
  const TodoEntry e = TodoEntry::make(data, config, kNow);
  for (const std::string family : {"systemSmall", "systemMedium", "systemLarge"}) {
    const LaidOut w = draw(e, family);
    const widgetkit::Size size = widgetkit::displaySize(testing::family(family));
    for (const json& t : w.all("text")) {
      EXPECT_GE(t["frame"]["x"].get<double>(), 16 - 0.5) << family << ": " << t["text"];
      EXPECT_LE(testing::maxX(t), size.width - 16 + 0.5) << family << ": " << t["text"];
      EXPECT_LE(testing::maxY(t), size.height - 16 + 0.5) << family << ": " << t["text"];
    }
  }
}

}  // namespace
}  // namespace velloquin::todo
