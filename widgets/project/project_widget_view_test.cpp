/*
 * Lays the widget view out in every family through the testing helpers and checks the resulting
 * tree of texts, shapes, symbols, buttons and links: wording, colours, font sizes, positions and
 * URLs. Entries come from one fixture project, either selected or repeated in an overview, drawn
 * at a fixed Wednesday morning with the light full-colour palette unless a case passes another
 * rendering mode. follows() compares vertical positions, so order is checked by layout rather than
 * by tree order.
 */
#include "widgets/project/project_widget_view.hpp"

#include <gtest/gtest.h>

#include "data/samples.hpp"
#include "platform/ui/ui.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/borrowed_tasks.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin::project {
namespace {

using nlohmann::json;
using testing::hex;
using testing::LaidOut;
using Texts = std::vector<std::string>;

// Due dates below count from this morning: "2025-03-05" is today, "2025-03-06" tomorrow.
const foundation::Date kNow = berlin("2025-03-05T09:30");  // a Wednesday
const Palette kLight = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);

// The fixture reads 62 % (3720 of 6000 words), 7 open, 12 done and nothing overdue; tests change
// single fields from here.
ProjectItem project(std::string id = "p1") {
  ProjectItem p;
  p.id = std::move(id);
  p.title = "Hausarbeit";
  p.icon = "🏙";
  p.color = "#9dcf96";
  p.progress = ProgressInfo{.pct = 62, .val = 3720, .target = 6000, .unit = "words"};
  p.open = 7;
  p.done = 12;
  p.overdue = 0;
  return p;
}

// A connected entry showing one selected project.
ProjectEntry selected(ProjectItem p) {
  ProjectEntry e;
  e.date = kNow;
  e.selected = std::move(p);
  e.connected = true;
  return e;
}

// A connected entry with nothing selected and count copies of the fixture, with ids p1, p2 and so
// on.
ProjectEntry overview(int count) {
  ProjectEntry e;
  e.date = kNow;
  for (int i = 1; i <= count; ++i) e.list.push_back(project("p" + std::to_string(i)));
  e.connected = true;
  return e;
}

// Lays the view out for a family name at the fixed time in the light scheme; the kind string
// matches the one the widget registers.
LaidOut draw(const ProjectEntry& e, const std::string& family,
             ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  return testing::layOut(ProjectWidgetView(e),
                         testing::renderOptions("VelloquinProjekte", family, kNow, ui::ColorScheme::light, mode));
}

// True when both texts exist and the lower one's top lies at or below the upper one's bottom,
// within half a point.
bool follows(const LaidOut& w, const std::string& above, const std::string& below) {
  const json a = w.text(above), b = w.text(below);
  return !a.is_null() && !b.is_null() && b["frame"]["y"].get<double>() >= testing::maxY(a) - 0.5;
}

TEST(ProjectWidgetView, SmallCountsDownToTheDeadline) {
  struct Case {
    std::string due;
    std::string figure;
    std::string caption;
    ui::Color color;
  };
  // Today and 1 or 3 days ahead fall within the three-day danger range; 5 days uses the normal
  // text colour.
  const Case cases[] = {{"2025-03-05", "Heute", "Abgabe", kLight.danger},
                        {"2025-03-06", "1", "Tag", kLight.danger},
                        {"2025-03-08", "3", "Tage", kLight.danger},
                        {"2025-03-10", "5", "Tage", kLight.text}};
  for (const Case& c : cases) {
    ProjectItem p = project();
    p.due = c.due;
    const LaidOut w = draw(selected(p), "systemSmall");
    const json figure = w.text(c.figure);
    ASSERT_FALSE(figure.is_null()) << c.due;
    EXPECT_EQ(figure["color"], hex(c.color)) << c.due;
    // "Heute" is the one figure set at 18 points.
    EXPECT_EQ(figure["font"]["size"], c.figure == "Heute" ? 18 : 24);
    EXPECT_EQ(figure["font"]["design"], "serif");
    EXPECT_EQ(figure["contentTransition"], "numericText");
    EXPECT_TRUE(follows(w, c.figure, c.caption)) << c.due;
    EXPECT_EQ(w.text(c.caption)["color"], hex(kLight.muted));
  }
}

// The session on Thursday comes before the deadline five days out, so the figure is the 7 open
// tasks and no 5 appears.
TEST(ProjectWidgetView, SmallShowsOpenTasksWhenASessionComesFirstOrNoDeadline) {
  ProjectItem p = project();
  p.due = "2025-03-10";
  p.session = SessionBrief{.date = "2025-03-06", .time = "10:00", .topic = std::nullopt, .no = "4",
                           .room = std::nullopt};
  const LaidOut w = draw(selected(p), "systemSmall");
  EXPECT_TRUE(follows(w, "7", "offen"));
  EXPECT_EQ(w.text("7")["color"], hex(kLight.text));
  EXPECT_TRUE(w.text("5").is_null());

  // With no session, deadline or open count the figure reads 0.
  p.session.reset();
  p.due.reset();
  p.open.reset();
  EXPECT_TRUE(follows(draw(selected(p), "systemSmall"), "0", "offen"));
}

TEST(ProjectWidgetView, SmallTopRowHasIconAndOverduePill) {
  ProjectItem p = project();
  // Two overdue tasks bring the pill in the danger colour at the right end of the top row.
  p.overdue = 2;
  const LaidOut w = draw(selected(p), "systemSmall");
  const json pill = w.text("2 überfällig");
  ASSERT_FALSE(pill.is_null());
  EXPECT_EQ(pill["color"], hex(kLight.danger));
  EXPECT_NEAR(testing::maxX(pill), 170 - 16 - 6, 0.5);  // inside its capsule at the right edge
  EXPECT_LT(w.text("🏙")["frame"]["x"].get<double>(), 30);  // the icon leads the row
  EXPECT_EQ(w.text("Hausarbeit")["font"]["size"], 13.5);

  p.overdue = 0;
  EXPECT_TRUE(draw(selected(p), "systemSmall").text("0 überfällig").is_null());
}

// A session today is worded with the cap symbol in the danger colour; a deadline ten days out gets
// the flag symbol in the accent.
TEST(ProjectWidgetView, MediumLabelsSessionOrDeadlineBySymbolAndUrgency) {
  ProjectItem sessionToday = project();
  sessionToday.session = SessionBrief{.date = "2025-03-05", .time = "14:15", .topic = std::nullopt, .no = "5",
                                      .room = std::nullopt};
  const LaidOut s = draw(selected(sessionToday), "systemMedium");
  const json label = s.text("Sitzung 5 heute · 14:15");
  ASSERT_FALSE(label.is_null());
  EXPECT_EQ(label["color"], hex(kLight.danger));
  EXPECT_EQ(s.all("symbol")[0]["symbol"], "graduationcap");
  EXPECT_EQ(s.all("symbol")[0]["color"], hex(kLight.danger));

  ProjectItem deadline = project();
  deadline.due = "2025-03-15";
  const LaidOut d = draw(selected(deadline), "systemMedium");
  const json flagged = d.text("Abgabe in 10 Tagen");
  ASSERT_FALSE(flagged.is_null());
  EXPECT_EQ(flagged["color"], hex(kLight.accent));
  EXPECT_EQ(d.all("symbol")[0]["symbol"], "flag");

  // The left column is 124 points wide; a hairline follows 16 points later.
  EXPECT_EQ(d.text("62%")["font"]["size"], 10.5);
  // Medium shows the count as "7 offen" and the amount with German thousands separators.
  EXPECT_FALSE(d.text("7 offen").is_null());
  EXPECT_FALSE(d.text("3.720 von 6.000 Wörtern").is_null());
  const json steps = d.text("NÄCHSTE SCHRITTE");
  EXPECT_NEAR(steps["frame"]["x"].get<double>(), 16 + 124 + 16 + 0.5 + 16, 0.5);
}

// A passed deadline gives no countdown: the days tile shows "–" in the text colour, and no text
// begins with "Abgabe ".
TEST(ProjectWidgetView, LargeFiguresForAnOverdueDeadline) {
  ProjectItem p = project();
  p.due = "2025-03-04";
  p.overdue = 1;
  const LaidOut w = draw(selected(p), "systemLarge");
  const json days = w.text("–");
  ASSERT_FALSE(days.is_null());
  EXPECT_EQ(days["color"], hex(kLight.text));
  EXPECT_TRUE(follows(w, "–", "Tage bis Abgabe"));
  EXPECT_EQ(w.text("1")["color"], hex(kLight.danger));  // the overdue tile
  EXPECT_TRUE(follows(w, "62 %", "geschrieben"));
  EXPECT_TRUE(follows(w, "7", "offen"));
  for (const std::string& text : w.texts()) EXPECT_EQ(text.rfind("Abgabe ", 0), std::string::npos) << text;
  EXPECT_FALSE(w.text("Projekt").is_null());  // the kind line

  struct Case {
    std::optional<std::string> due;
    std::string value;
    std::string label;
    ui::Color tint;
  };
  // Large colours 0 and 1 day with danger and 4 days with normal text; without a deadline the tile
  // reads "keine Abgabe".
  const Case cases[] = {{std::nullopt, "–", "keine Abgabe", kLight.text},
                        {"2025-03-05", "0", "Tage bis Abgabe", kLight.danger},
                        {"2025-03-06", "1", "Tag bis Abgabe", kLight.danger},
                        {"2025-03-09", "4", "Tage bis Abgabe", kLight.text}};
  for (const Case& c : cases) {
    ProjectItem q = project();
    q.due = c.due;
    q.open = 11;
    q.overdue = 9;  // keeps the other tiles' figures apart from the deadline's
    const LaidOut v = draw(selected(q), "systemLarge");
    ASSERT_TRUE(follows(v, c.value, c.label)) << c.label;
    EXPECT_EQ(v.text(c.value)["color"], hex(c.tint)) << c.label;
  }
}

// A caption too wide for its tile shrinks; its figure stays on the row's baseline all the same.
TEST(ProjectWidgetView, LargeFiguresShareOneBaseline) {
  struct Case {
    std::optional<std::string> due;
    std::string days;
    std::string label;
  };
  const Case cases[] = {{std::nullopt, "–", "keine Abgabe"},
                        {"2025-03-06", "1", "Tag bis Abgabe"},
                        {"2025-03-23", "18", "Tage bis Abgabe"}};
  for (const Case& c : cases) {
    ProjectItem q = project();
    q.due = c.due;
    q.open = 11;
    q.overdue = 9;
    const LaidOut w = draw(selected(q), "systemLarge");
    const json progress = w.text("62 %");
    ASSERT_FALSE(progress.is_null()) << c.label;
    // The open, overdue and days figures must each sit on the baseline of "62 %", within a
    // hundredth of a point.
    for (const std::string& figure : {std::string("11"), std::string("9"), c.days}) {
      const json f = w.text(figure);
      ASSERT_FALSE(f.is_null()) << c.label << " " << figure;
      EXPECT_NEAR(f["baseline"].get<double>(), progress["baseline"].get<double>(), 0.01) << c.label << " " << figure;
    }
    // Every caption keeps its full size and loses no letter (a long one takes a second line).
    for (const char* caption : {"geschrieben", "offen", "überfällig"})
      EXPECT_DOUBLE_EQ(w.text(caption)["font"]["size"].get<double>(), 9.5) << caption;
    ASSERT_FALSE(w.text(c.label).is_null()) << c.label;
    EXPECT_DOUBLE_EQ(w.text(c.label)["font"]["size"].get<double>(), 9.5) << c.label;
  }
}

// A course shows "Seminar" as its kind, the deadline as a full date, and a session box whose title
// precedes its day and time, with the room continuing that line.
TEST(ProjectWidgetView, LargeProgressLineAndSessionBox) {
  ProjectItem p = project();
  p.kind = "course";
  p.due = "2025-03-23";
  p.session = SessionBrief{.date = "2025-03-06", .time = "14:15", .topic = "Gentrifizierung", .no = "5",
                           .room = "VMP 5"};
  const LaidOut w = draw(selected(p), "systemLarge");
  EXPECT_FALSE(w.text("Seminar").is_null());
  EXPECT_FALSE(w.text("Abgabe So., 23. März").is_null());
  EXPECT_TRUE(follows(w, "Sitzung 5: Gentrifizierung", "Morgen · 14:15"));
  ASSERT_FALSE(w.text(" · VMP 5").is_null());
  EXPECT_NEAR(w.text(" · VMP 5")["frame"]["x"].get<double>(), testing::maxX(w.text("Morgen · 14:15")), 0.01)
      << "the room follows the day and time on their line";
  // The session symbol is the filled cap, accentable and in the accent colour.
  const json cap = w.all("symbol")[0];
  EXPECT_EQ(cap["symbol"], "graduationcap.fill");
  EXPECT_EQ(cap["accentable"], true);
  EXPECT_EQ(cap["color"], hex(kLight.accent));

  // Without a readable session day its details keep time and room; empty parts are joined too.
  p.session = SessionBrief{.date = "bald", .time = "", .topic = std::nullopt, .no = std::nullopt, .room = "R 1"};
  EXPECT_FALSE(draw(selected(p), "systemLarge").text(" · R 1").is_null());
}

// One done and seven open give 0.125, which rounds to 13; small and medium write "13%", large "13
// %" above "erledigt".
TEST(ProjectWidgetView, PercentagesRoundHalfAwayFromZero) {
  ProjectItem p = project();
  p.progress.reset();
  p.done = 1;
  p.open = 7;  // 0.125
  const LaidOut small = draw(selected(p), "systemSmall");
  EXPECT_FALSE(small.text("13%").is_null());
  EXPECT_FALSE(draw(selected(p), "systemMedium").text("13%").is_null());
  const LaidOut large = draw(selected(p), "systemLarge");
  EXPECT_TRUE(follows(large, "13 %", "erledigt"));

  // Without progress or counts the ring shows "–" and no " von " caption appears anywhere.
  p.done.reset();
  p.open.reset();
  EXPECT_FALSE(draw(selected(p), "systemSmall").text("–").is_null());
  const LaidOut none = draw(selected(p), "systemLarge");
  EXPECT_TRUE(follows(none, "–", "erledigt"));
  // No caption, so no progress block either.
  for (const std::string& text : none.texts()) EXPECT_EQ(text.find(" von "), std::string::npos);

  p.progress = ProgressInfo{.pct = std::numeric_limits<std::int64_t>::max(), .val = std::nullopt,
                            .target = std::nullopt, .unit = std::nullopt};
  EXPECT_FALSE(draw(selected(p), "systemLarge").text("–").is_null());
}

// A snapshot task with the same id overrides the brief's title and done state. Each button's
// intent carries the opposite of the task's current state, so the done "known" task offers false
// and the others true; medium shows three of the four steps, each linked to its task.
TEST(ProjectWidgetView, NextStepsUseTheSnapshotTaskOrTheBrief) {
  ProjectItem p = project();
  p.next = std::vector<TaskBrief>{{.id = "known", .title = "Alt", .due = std::nullopt},
                                  {.id = "gone", .title = "Nur im Projekt", .due = "2025-03-07"},
                                  {.id = "third", .title = "Drei", .due = std::nullopt},
                                  {.id = "fourth", .title = "Vier", .due = std::nullopt}};
  ProjectEntry e = selected(p);
  TaskItem known;
  known.id = "known";
  known.title = "Aus dem Snapshot";
  known.done = true;
  e.tasks["known"] = testing::borrowed(known);

  const LaidOut w = draw(e, "systemMedium");
  Texts ticks, links;
  for (const json& b : w.all("button")) ticks.push_back(b["intent"]["parameters"]["taskId"].get<std::string>() + "=" + b["intent"]["parameters"]["done"].get<std::string>());
  for (const json& l : w.all("link")) links.push_back(l["link"]);
  EXPECT_EQ(ticks, (Texts{"known=false", "gone=true", "third=true"}));
  EXPECT_EQ(links, (Texts{"velloquin://aufgabe/known", "velloquin://aufgabe/gone", "velloquin://aufgabe/third"}));
  EXPECT_FALSE(w.text("Aus dem Snapshot").is_null());
  EXPECT_FALSE(w.text("Nur im Projekt").is_null());
  EXPECT_FALSE(w.text("Fr").is_null());  // the brief's due day

  // Large shows all four steps, with or without a session.
  EXPECT_EQ(draw(e, "systemLarge").all("button").size(), 4u);
  e.selected->session = SessionBrief{.date = "2025-03-06", .time = std::nullopt, .topic = std::nullopt,
                                     .no = std::nullopt, .room = std::nullopt};
  EXPECT_EQ(draw(e, "systemLarge").all("button").size(), 4u);

  // An empty step list shows the faint placeholder and no buttons.
  e.selected->next = std::vector<TaskBrief>{};
  const LaidOut empty = draw(e, "systemMedium");
  EXPECT_TRUE(follows(empty, "NÄCHSTE SCHRITTE", "Keine offenen ToDos"));
  EXPECT_EQ(empty.text("Keine offenen ToDos")["color"], hex(kLight.faint));
  EXPECT_TRUE(empty.all("button").empty());
}

// Without a session the large face stops at five of the seven steps.
TEST(ProjectWidgetView, LargeListsFiveStepsWithoutASession) {
  ProjectItem p = project();
  p.next = std::vector<TaskBrief>{};
  for (int i = 1; i <= 7; ++i) p.next->push_back({.id = "s" + std::to_string(i), .title = "Schritt", .due = std::nullopt});
  EXPECT_EQ(draw(selected(p), "systemLarge").all("button").size(), 5u);
}

// With eight projects, medium links the first three and large the first six, while the count pill
// shows all eight and the widget URL opens the list; the last row stays inside the bottom margin.
TEST(ProjectWidgetView, OverviewShowsThreeOrSixProjectsAndCountsAll) {
  for (const auto& [family, shown] : {std::pair{"systemMedium", 3u}, std::pair{"systemLarge", 6u}}) {
    const LaidOut w = draw(overview(8), family);
    const auto links = w.all("link");
    ASSERT_EQ(links.size(), shown) << family;
    EXPECT_EQ(links[0]["link"], "velloquin://projekt/p1");
    EXPECT_EQ(links[shown - 1]["link"], "velloquin://projekt/p" + std::to_string(shown));
    EXPECT_FALSE(w.text("8").is_null()) << family;  // the count pill
    EXPECT_EQ(w.text("Projekte")["color"], hex(kLight.accent));
    EXPECT_EQ(w.dump["widgetURL"], "velloquin://projekte");
    EXPECT_LE(testing::maxY(links.back()), widgetkit::displaySize(testing::family(family)).height - 16 + 0.5);
  }
}

// Overview rows colour a deadline two days out with danger and one fifteen days out muted; overdue
// tasks join the count line and turn it danger.
TEST(ProjectWidgetView, OverviewRowsWordDeadlineAndCounts) {
  ProjectEntry e = overview(2);
  e.list[0].due = "2025-03-07";
  e.list[0].overdue = 2;
  e.list[1].due = "2025-03-20";
  const LaidOut w = draw(e, "systemMedium");
  EXPECT_EQ(w.text("Abgabe in 2 Tagen")["color"], hex(kLight.danger));
  EXPECT_EQ(w.text("Abgabe in 15 Tagen")["color"], hex(kLight.muted));
  EXPECT_EQ(w.text("7 offen · 2 überfällig")["color"], hex(kLight.danger));
  EXPECT_EQ(w.text("7 offen")["color"], hex(kLight.muted));
}

// Full colour uses the project's hex, upper-cased, or the accent when it is unreadable or absent;
// the accented mode ignores it and draws white.
TEST(ProjectWidgetView, ProjectColourTintsTheIconInFullColourOnly) {
  struct Case {
    std::optional<std::string> color;
    ui::WidgetRenderingMode mode;
    std::string expected;
  };
  const Case cases[] = {{"#9dcf96", ui::WidgetRenderingMode::fullColor, "#9DCF96"},
                        {"grün", ui::WidgetRenderingMode::fullColor, hex(kLight.accent)},
                        {std::nullopt, ui::WidgetRenderingMode::fullColor, hex(kLight.accent)},
                        {"#9dcf96", ui::WidgetRenderingMode::accented, "#FFFFFF"}};
  for (const Case& c : cases) {
    ProjectItem p = project();
    p.color = c.color;
    const LaidOut w = draw(selected(p), "systemSmall", c.mode);
    // The icon's square is the first rounded rectangle drawn.
    const auto shapes = w.all("shape");
    const auto square = std::find_if(shapes.begin(), shapes.end(),
                                     [](const json& s) { return s["shape"]["type"] == "roundedRectangle"; });
    ASSERT_NE(square, shapes.end());
    EXPECT_EQ((*square)["shape"]["fill"]["color"], c.expected) << c.color.value_or("none");
  }
}

// A missing project shows the same empty state in every family; with no projects the small face
// shows only its title; a disconnected entry hides the project but keeps its URL, where the id is
// percent-encoded.
TEST(ProjectWidgetView, EmptyStatesAndWidgetURL) {
  ProjectEntry gone;
  gone.date = kNow;
  gone.connected = true;
  gone.missing = true;
  for (const std::string family : {"systemSmall", "systemMedium", "systemLarge"}) {
    const LaidOut w = draw(gone, family);
    EXPECT_FALSE(w.text("Projekt nicht gefunden").is_null()) << family;
    EXPECT_FALSE(w.text("Wähle über „Widget bearbeiten“ ein anderes Projekt.").is_null()) << family;
    EXPECT_EQ(w.all("symbol")[0]["symbol"], "folder.badge.questionmark");
  }

  ProjectEntry none = gone;
  none.missing = false;
  EXPECT_FALSE(draw(none, "systemMedium").text("Lege in Velloquin ein Projekt an.").is_null());
  const LaidOut small = draw(none, "systemSmall");
  EXPECT_EQ(small.texts(), (Texts{"Noch keine Projekte"}));

  ProjectEntry offline = selected(project());
  offline.connected = false;
  const LaidOut o = draw(offline, "systemMedium");
  EXPECT_TRUE(o.text("Hausarbeit").is_null());
  EXPECT_EQ(o.dump["widgetURL"], "velloquin://projekt/p1");
  EXPECT_EQ(draw(selected(project("a b")), "systemLarge").dump["widgetURL"], "velloquin://projekt/a%20b");
}

// The sample snapshot is drawn with no project chosen and with three sample ids, in every family;
// every text must keep 16 points, less half a point, from the left, right and bottom edges.
TEST(ProjectWidgetView, SampleStaysInsideTheMarginsOfEveryFamily) {
  const WidgetData data{Samples::snapshot(kNow), {}, true};
  for (const std::string id : {"", "s-b1", "s-b2", "s-b3"}) {
    ProjectConfigIntent config;
    if (!id.empty()) config.project = ProjectEntity{id, id, std::nullopt};
    for (const auto& [family, wf] : {std::pair{"systemSmall", widgetkit::WidgetFamily::systemSmall},
                                     std::pair{"systemMedium", widgetkit::WidgetFamily::systemMedium},
                                     std::pair{"systemLarge", widgetkit::WidgetFamily::systemLarge}}) {
      const LaidOut w = draw(ProjectEntry::make(data, config, wf, kNow), family);
      const widgetkit::Size size = widgetkit::displaySize(wf);
      for (const json& t : w.all("text")) {
        EXPECT_GE(t["frame"]["x"].get<double>(), 16 - 0.5) << family << id << ": " << t["text"];
        EXPECT_LE(testing::maxX(t), size.width - 16 + 0.5) << family << id << ": " << t["text"];
        EXPECT_LE(testing::maxY(t), size.height - 16 + 0.5) << family << id << ": " << t["text"];
      }
    }
  }
}

}  // namespace
}  // namespace velloquin::project
