/*
 * Tests ProjectEntry::make against small hand-built snapshots. The cases cover which project or
 * overview each configuration and family gets, which duplicate project id wins, and how next-step
 * tasks resolve under the local tick overlay. They also cover what an entry holds without any
 * snapshot. Helpers build bare projects, tasks, data and intents so that each case sets only what
 * it checks.
 */
#include "widgets/project/project_entry.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velloquin::project {
namespace {

using foundation::Date;
using widgetkit::WidgetFamily;

const Date kNow{1741770000};

// Only the id is set; every other field keeps its default.
ProjectItem project(Text id) {
  ProjectItem p;
  p.id = std::move(id);
  return p;
}

TaskItem task(Text id, Text title, bool done = false) {
  TaskItem t;
  t.id = std::move(id);
  t.title = std::move(title);
  t.done = done;
  return t;
}

// Wrapping the lists in a snapshot makes the entry connected; the state stays default, so nothing
// is ticked.
WidgetData dataWith(std::vector<ProjectItem> projects, std::vector<TaskItem> tasks = {}) {
  Snapshot s;
  s.projects = std::move(projects);
  s.tasks = std::move(tasks);
  WidgetData data;
  data.snapshot = std::move(s);
  return data;
}

// nullopt leaves the intent unconfigured; an id gives an entity with a fixed title, which is
// enough because make matches on id alone.
ProjectConfigIntent configured(Opt<Text> id) {
  ProjectConfigIntent config;
  if (id) config.project = ProjectEntity{*id, "Projekt", std::nullopt};
  return config;
}

// Reducing projects to their ids lets whole lists be compared directly.
std::vector<std::string> ids(const std::vector<ProjectItem>& projects) {
  std::vector<std::string> out;
  for (const ProjectItem& p : projects) out.push_back(p.id);
  return out;
}

TEST(ProjectEntry, ChoosesOneProjectOrTheOverview) {
  const WidgetData data = dataWith({project("a"), project("b"), project("c")});
  struct Case {
    const char* name;
    Opt<Text> configuredId;
    WidgetFamily family;
    std::optional<std::string> selected;
    std::vector<std::string> list;
    bool missing;
  };
  // Configuration outranks family: a configured id is selected or missing in every size, with
  // case-sensitive matching ("B" misses "b"), while an unconfigured small widget picks the first
  // project and every larger family shows all three.
  const std::vector<Case> cases = {
      {"configured project in a small widget", "b", WidgetFamily::systemSmall, "b", {}, false},
      {"configured project in a large widget", "c", WidgetFamily::systemLarge, "c", {}, false},
      {"configured project gone", "x", WidgetFamily::systemMedium, std::nullopt, {}, true},
      {"ids compare exactly", "B", WidgetFamily::systemSmall, std::nullopt, {}, true},
      {"small without configuration: the first", std::nullopt, WidgetFamily::systemSmall, "a", {},
       false},
      {"medium without configuration: overview", std::nullopt, WidgetFamily::systemMedium,
       std::nullopt, {"a", "b", "c"}, false},
      {"large without configuration: overview", std::nullopt, WidgetFamily::systemLarge,
       std::nullopt, {"a", "b", "c"}, false},
      {"extra large without configuration: overview", std::nullopt,
       WidgetFamily::systemExtraLarge, std::nullopt, {"a", "b", "c"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectEntry e = ProjectEntry::make(data, configured(c.configuredId), c.family, kNow);
    EXPECT_EQ(e.date, kNow);
    EXPECT_TRUE(e.connected);
    // Only the id is compared, with no selection mapped to nullopt.
    EXPECT_EQ(e.selected ? std::optional(e.selected->id) : std::nullopt, c.selected);
    EXPECT_EQ(ids(e.list), c.list);
    EXPECT_EQ(e.missing, c.missing);
  }
}

// Both projects have id "a", and the title shows which one was selected: the first, because the
// search stops there.
TEST(ProjectEntry, FirstProjectWithARepeatedIdWins) {
  ProjectItem first = project("a");
  first.title = "Erstes";
  ProjectItem second = project("a");
  second.title = "Zweites";
  const ProjectEntry e = ProjectEntry::make(dataWith({first, second}), configured("a"),
                                            WidgetFamily::systemMedium, kNow);
  ASSERT_TRUE(e.selected);
  EXPECT_EQ(e.selected->title, "Erstes");
}

// Briefs t1 and t2 have stored tasks, and "gone" has none. The snapshot also repeats t1 as a done
// copy, and t3 is a task that no step names.
TEST(ProjectEntry, NextStepTasksWithTheOverlayAndTheFirstOfRepeatedIds) {
  ProjectItem withSteps = project("a");
  withSteps.next = std::vector<TaskBrief>{{"t1", "Brief 1", std::nullopt},
                                          {"t2", std::nullopt, std::nullopt},
                                          {"gone", "Nicht mehr da", std::nullopt}};
  WidgetData data = dataWith({withSteps}, {task("t1", "Gliederung"), task("t2", "Quellen"),
                                           task("t1", "Doppelt", true), task("t3", "Kein Schritt")});
  // A local toggle marks t2 done, and its t becomes the task's doneAt, as checked below.
  LocalToggle ticked;
  ticked.value = true;
  ticked.t = kNow.millisecondsSince1970() - 1000;
  ticked.action = "act-1";
  data.state.tasks["t2"] = ticked;

  const ProjectEntry e = ProjectEntry::make(data, configured("a"), WidgetFamily::systemLarge, kNow);
  // Only two entries: "gone" is left out here, and NextSteps builds its fallback row later.
  ASSERT_EQ(e.tasks.size(), 2u);
  EXPECT_EQ(e.tasks.at("t1")->title, "Gliederung");
  // t1 stays open because the first stored t1 is used, not the later done duplicate.
  EXPECT_FALSE(e.tasks.at("t1").done);
  EXPECT_TRUE(e.tasks.at("t2").done);
  EXPECT_EQ(TaskItem(e.tasks.at("t2")).doneAt, ticked.t);
  EXPECT_FALSE(e.tasks.contains("gone"));

  // The overview shows no next steps and looks none up.
  EXPECT_TRUE(ProjectEntry::make(data, configured(std::nullopt), WidgetFamily::systemLarge, kNow).tasks.empty());
}

// Without a snapshot no family gets a selection or a list, yet a configured id still reports
// missing.
TEST(ProjectEntry, WithoutSnapshot) {
  struct Case {
    Opt<Text> configuredId;
    WidgetFamily family;
    bool missing;
  };
  for (const Case& c : std::vector<Case>{{std::nullopt, WidgetFamily::systemSmall, false},
                                         {std::nullopt, WidgetFamily::systemLarge, false},
                                         {"a", WidgetFamily::systemMedium, true}}) {
    // A default WidgetData has no snapshot, so connected is false.
    const ProjectEntry e = ProjectEntry::make(WidgetData{}, configured(c.configuredId), c.family, kNow);
    EXPECT_FALSE(e.connected);
    EXPECT_FALSE(e.selected);
    EXPECT_TRUE(e.list.empty());
    EXPECT_TRUE(e.tasks.empty());
    EXPECT_EQ(e.missing, c.missing);
  }
}

}  // namespace
}  // namespace velloquin::project
