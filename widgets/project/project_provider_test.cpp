/*
 * Tests ProjectProvider against a shared store fixture and a fixed clock. writeProjects stores a
 * two-project snapshot file, and each test pins the clock before calling the provider. The checks
 * cover the reload time, which project the configuration and family select, sample use without a
 * snapshot, and that placeholder ignores the stored file.
 */
#include "widgets/project/project_provider.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "data/shared_store_fixture.hpp"
#include "platform/testing/fixed_clock.hpp"

namespace velloquin::project {
namespace {

using foundation::Date;
using nlohmann::json;
using widgetkit::TimelineProviderContext;
using widgetkit::TimelineReloadPolicy;
using widgetkit::WidgetFamily;

// Times in Europe/Berlin (the tests run with TZ=Europe/Berlin).
const Date kWednesday10{1741770000};    // 2025-03-12 10:00
const Date kWednesday2330{1741818600};  // 2025-03-12 23:30
const Date kThursday0001{1741820460};   // 2025-03-13 00:01
const Date kSunday2330{1743370200};     // 2025-03-30 23:30, a day of 23 hours
const Date kMonday0001{1743372060};     // 2025-03-31 00:01

class ProjectProviderTest : public SharedStoreFixture {
 protected:
  // Each test pins the moment it looks at.
  platform::testing::FixedClock clock{std::nullopt};

  // p1 has no steps, and p2's single step t1 matches the stored task, so choosing p2 resolves one
  // task.
  void writeProjects() {
    writeShared("snapshot.json",
                json{{"v", 1},
                     {"projects", {{{"id", "p1"}, {"title", "Hausarbeit"}},
                                   {{"id", "p2"}, {"title", "Referat"}, {"next", {{{"id", "t1"}}}}}}},
                     {"tasks", {{{"id", "t1"}, {"title", "Gliederung"}}}}}
                    .dump());
  }
};

TEST_F(ProjectProviderTest, OneEntryReloadedWithinTheHourOrJustAfterMidnight) {
  writeProjects();
  struct Case {
    const char* name;
    Date now;
    Date reload;
  };
  // At 23:00 an hour later is 00:00, a minute before 00:01. The 23-hour Sunday checks that
  // midnight comes from the calendar: 24 hours after that day's start would land an hour late.
  const std::vector<Case> cases = {
      {"mid-morning: an hour later", kWednesday10, kWednesday10.addingSeconds(3600)},
      {"late evening: a minute after midnight", kWednesday2330, kThursday0001},
      {"an hour before midnight: the hour is earlier", Date{kThursday0001.secondsSince1970 - 3660},
       Date{kThursday0001.secondsSince1970 - 60}},
      {"on the day the clocks go forward", kSunday2330, kMonday0001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock.set(c.now);
    const auto timeline = ProjectProvider().timeline(
        ProjectConfigIntent(), TimelineProviderContext::make(WidgetFamily::systemMedium));
    ASSERT_EQ(timeline.entries.size(), 1u);
    // The entry's date is the pinned time, so the provider reads the fixed clock.
    EXPECT_EQ(timeline.entries.front().date, c.now);
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(c.reload));
    // Unconfigured and medium: the overview of both projects, with no task lookups.
    EXPECT_EQ(timeline.entries.front().list.size(), 2u);
    EXPECT_TRUE(timeline.entries.front().tasks.empty());  // the overview shows no next steps
  }
}

TEST_F(ProjectProviderTest, TimelineFollowsTheConfigurationAndFamily) {
  writeProjects();
  clock.set(kWednesday10);
  ProjectConfigIntent config;
  config.project = ProjectEntity{"p2", "Referat", std::nullopt};
  // Configured p2 in a large widget is selected, and its step t1 resolves to the stored title.
  const auto chosen =
      ProjectProvider().timeline(config, TimelineProviderContext::make(WidgetFamily::systemLarge));
  ASSERT_TRUE(chosen.entries.front().selected);
  EXPECT_EQ(chosen.entries.front().selected->id, "p2");
  ASSERT_EQ(chosen.entries.front().tasks.count("t1"), 1u);
  EXPECT_EQ(chosen.entries.front().tasks.at("t1")->title, "Gliederung");

  // snapshot() with no configuration in a small widget takes the first stored project.
  const auto small = ProjectProvider().snapshot(ProjectConfigIntent(),
                                                TimelineProviderContext::make(WidgetFamily::systemSmall));
  ASSERT_TRUE(small.selected);
  EXPECT_EQ(small.selected->id, "p1");
}

// No file is written, so placed widgets are disconnected through both calls, while a preview falls
// back to samples.
TEST_F(ProjectProviderTest, WithoutSnapshotOnlyPreviewsShowSamples) {
  clock.set(kWednesday10);
  const auto placed = TimelineProviderContext::make(WidgetFamily::systemMedium);
  const auto preview = TimelineProviderContext::make(WidgetFamily::systemMedium, true);
  EXPECT_FALSE(ProjectProvider().snapshot(ProjectConfigIntent(), placed).connected);
  EXPECT_FALSE(ProjectProvider().timeline(ProjectConfigIntent(), placed).entries.front().connected);

  const ProjectEntry sample = ProjectProvider().snapshot(ProjectConfigIntent(), preview);
  EXPECT_TRUE(sample.connected);
  EXPECT_FALSE(sample.list.empty());
}

// A file is written, yet the first overview project is not p1, so placeholder used the samples; a
// small widget picks that same first sample.
TEST_F(ProjectProviderTest, PlaceholderShowsTheSampleWithoutReadingFiles) {
  writeProjects();
  clock.set(kWednesday10);
  const ProjectEntry overview = ProjectProvider().placeholder(
      TimelineProviderContext::make(WidgetFamily::systemMedium));
  EXPECT_EQ(overview.date, kWednesday10);
  EXPECT_TRUE(overview.connected);
  EXPECT_FALSE(overview.list.empty());
  EXPECT_NE(overview.list.front().id, "p1");

  const ProjectEntry small =
      ProjectProvider().placeholder(TimelineProviderContext::make(WidgetFamily::systemSmall));
  ASSERT_TRUE(small.selected);
  EXPECT_EQ(small.selected->id, overview.list.front().id);
}

}  // namespace
}  // namespace velloquin::project
