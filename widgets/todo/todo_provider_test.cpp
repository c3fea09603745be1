#include "widgets/todo/todo_provider.hpp"

#include <gtest/gtest.h>

#include "data/shared_store_fixture.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::todo {
namespace {

// Each test writes its own shared files and pins the clock before calling the provider.
class TodoProviderTest : public SharedStoreFixture {
 protected:
  // Each test pins the moment it looks at.
  platform::testing::FixedClock clock{std::nullopt};

  // Always the medium family; preview only matters for which data snapshot() may load.
  static widgetkit::TimelineProviderContext context(bool preview = false) {
    return widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemMedium, preview);
  }
};

// The ids of the entry's open tasks, in the order the entry holds them.
std::vector<std::string> openIds(const TodoEntry& entry) {
  std::vector<std::string> ids;
  for (const TickedTask& t : entry.open) ids.push_back(t->id);
  return ids;
}

TEST_F(TodoProviderTest, NowAndJustAfterMidnightReloadingAtTheEarlierOfFortyFiveMinutesAndMidnight) {
  // Three tasks on consecutive days around the spring change: Saturday and Monday with a day only,
  // Sunday with a time.
  writeShared("snapshot.json", R"({"tasks": [
      {"id": "sat", "due": "2025-03-29"}, {"id": "sun", "due": "2025-03-30T09:00"},
      {"id": "mon", "due": "2025-03-31"}]})");
  const struct {
    const char* name;
    const char* now;
    const char* afterMidnight;
    foundation::Date reload;
  } cases[] = {
      {"evening before the short night", "2025-03-29T23:30", "2025-03-30T00:00:01",
       berlin("2025-03-30T00:01")},
      {"morning of the short day", "2025-03-30T10:00", "2025-03-31T00:00:01",
       berlin("2025-03-30T10:45")},
      {"late on the long day", "2025-10-26T23:30", "2025-10-27T00:00:01",
       berlin("2025-10-27T00:01")},
      // 45 real minutes after 2:30 summer time the clock reads 2:15 winter time.
      {"across the clock going back", "2025-10-26T02:30", "2025-10-27T00:00:01",
       berlin("2025-10-26T02:30").addingSeconds(45 * 60)},
  };
  // In every case the reload is the earlier of now plus 45 minutes and one minute after the next
  // midnight, while the second entry always sits one second after that midnight.
  for (const auto& c : cases) {
    clock.set(berlin(c.now));
    const auto timeline = TodoProvider{}.timeline(TodoConfigIntent(), context());
    ASSERT_EQ(timeline.entries.size(), 2u) << c.name;
    EXPECT_EQ(timeline.entries[0].date, berlin(c.now)) << c.name;
    EXPECT_EQ(timeline.entries[1].date, berlin(c.afterMidnight)) << c.name;
    EXPECT_EQ(timeline.policy, widgetkit::TimelineReloadPolicy::after(c.reload)) << c.name;
  }

  // The entry after midnight sees the same tasks from the new day.
  clock.set(berlin("2025-03-29T23:30"));
  const auto timeline = TodoProvider{}.timeline(TodoConfigIntent(), context());
  // At 23:30 on Saturday only "sat" is due today and nothing is overdue yet.
  EXPECT_EQ(openIds(timeline.entries[0]), std::vector<std::string>{"sat"});
  EXPECT_EQ(timeline.entries[0].overdue, 0);
  // One second after midnight "sat" has become overdue and "sun" is due today, while "mon" is
  // still ahead and stays out.
  EXPECT_EQ(openIds(timeline.entries[1]), (std::vector<std::string>{"sat", "sun"}));
  EXPECT_EQ(timeline.entries[1].overdue, 1);
}

TEST_F(TodoProviderTest, TimelineNeverUsesTheSampleSnapshotDoesInPreviewAndPlaceholderAlways) {
  clock.set(berlin("2025-03-12T10:00"));
  // No snapshot has been written in this test, so even a preview timeline is not connected, yet
  // its entry still carries the title "Heute".
  const auto timeline = TodoProvider{}.timeline(TodoConfigIntent(), context(true));
  ASSERT_EQ(timeline.entries.size(), 2u);
  EXPECT_FALSE(timeline.entries[0].connected);
  EXPECT_EQ(timeline.entries[0].title, "Heute");

  EXPECT_FALSE(TodoProvider{}.snapshot(TodoConfigIntent(), context(false)).connected);
  // Only a preview snapshot falls back to the sample data, so it is connected with open tasks.
  const TodoEntry preview = TodoProvider{}.snapshot(TodoConfigIntent(), context(true));
  EXPECT_TRUE(preview.connected);
  EXPECT_FALSE(preview.open.empty());

  // An empty stored task list does not reach the placeholder, which keeps the sample tasks and the
  // "heute" filter.
  writeShared("snapshot.json", R"({"tasks": []})");
  const TodoEntry placeholder = TodoProvider{}.placeholder(context());
  EXPECT_TRUE(placeholder.connected);
  EXPECT_FALSE(placeholder.open.empty());
  EXPECT_EQ(placeholder.filter, TodoFilter::heute);
}

}  // namespace
}  // namespace velloquin::todo
