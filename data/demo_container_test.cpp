/*
 * Tests that the sample survives an encode and decode round trip and that bad text still gives a
 * decodable file. It also tests that seedDemoContainer chooses between copy and sample, writes
 * only into the scratch folder, and reports a folder it cannot create. The shared-store fixture
 * supplies the organiser's container, and ContainerRedirect points the store at the scratch folder
 * for one scope.
 */
#include "data/demo_container.hpp"

#include <gtest/gtest.h>

#include <set>

#include "data/samples.hpp"
#include "data/shared_store.hpp"
#include "data/shared_store_fixture.hpp"
#include "data/snapshot_decoding.hpp"
#include "data/snapshot_encoding.hpp"
#include "data/widget_data.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/group_container.hpp"
#include "platform/testing/fixed_clock.hpp"

namespace velloquin {
namespace {

namespace fs = std::filesystem;

const foundation::Date kNow = foundation::Date::fromMilliseconds(1'741'386'600'000);

// Lists every file and folder below `folder`, or nothing when the folder does not exist. Comparing
// two such sets shows that nothing was added or removed there.
std::set<fs::path> filesBelow(const fs::path& folder) {
  std::set<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(entry.path());
  return files;
}

// Each snapshot field is compared on its own so a failure names the field that did not survive the
// round trip.
TEST(SnapshotEncoding, TheSampleComesBackAsTheSameRecords) {
  const Snapshot sample = Samples::snapshot(kNow);
  const auto decoded = decodeSnapshot(encodeSnapshot(sample));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->v, sample.v);
  EXPECT_EQ(decoded->generatedAt, sample.generatedAt);
  EXPECT_EQ(decoded->appVersion, sample.appVersion);
  EXPECT_EQ(decoded->appliedActions, sample.appliedActions);
  EXPECT_EQ(decoded->notes, sample.notes);
  EXPECT_EQ(decoded->tasks, sample.tasks);
  EXPECT_EQ(decoded->boards, sample.boards);
  EXPECT_EQ(decoded->projects, sample.projects);
  EXPECT_EQ(decoded->papers, sample.papers);
  EXPECT_EQ(decoded->events, sample.events);
  EXPECT_EQ(decoded->learn, sample.learn);
  EXPECT_EQ(decoded->today, sample.today);
  EXPECT_EQ(decoded->quotes, sample.quotes);
}

TEST(SnapshotEncoding, ATextThatIsNotUTF8StillGivesAReadableFile) {
  TaskItem task;
  task.id = "t1";
  task.title = std::string("Kaputt \xff");
  Snapshot s;
  s.tasks = std::vector<TaskItem>{task};
  const auto decoded = decodeSnapshot(encodeSnapshot(s));
  ASSERT_TRUE(decoded.has_value());
  // The stray byte is replaced in the written text, so the file still decodes and the task keeps
  // its title.
  EXPECT_EQ(decoded->tasks->front().title, "Kaputt \xEF\xBF\xBD");
}

class DemoContainer : public SharedStoreFixture {
 protected:
  void SetUp() override {
    SharedStoreFixture::SetUp();
    // Each test seeds a fresh scratch path under the fixture's dataHome_.
    scratch_ = dataHome_ / "scratch";
  }
  platform::testing::FixedClock clock{kNow};
  fs::path scratch_;
};

TEST_F(DemoContainer, HoldsTheSampleWhileTheOrganiserHasNoSnapshot) {
  // A snapshot that does not decode counts as none, so the sample is seeded.
  writeShared("snapshot.json", "{ damaged");
  const auto before = filesBelow(container());
  const auto content = seedDemoContainer(scratch_, kNow);
  ASSERT_TRUE(content);
  EXPECT_EQ(content.value(), DemoContent::sample);
  const auto seeded = decodeSnapshot(foundation::readFile(scratch_ / "Widgets" / "snapshot.json").value());
  ASSERT_TRUE(seeded.has_value());
  EXPECT_EQ(seeded->tasks, Samples::snapshot(kNow).tasks);
  // Seeding only reads the organiser's folder, so its file set is unchanged.
  EXPECT_EQ(filesBelow(container()), before);
}

TEST_F(DemoContainer, CopiesTheOrganisersSnapshotAsItIs) {
  const std::string own = R"({"v":1,"tasks":[{"id":"own-1","title":"Eigene Aufgabe"}]})";
  writeShared("snapshot.json", own);
  const auto content = seedDemoContainer(scratch_, kNow);
  ASSERT_TRUE(content);
  EXPECT_EQ(content.value(), DemoContent::organiserCopy);
  EXPECT_EQ(foundation::readFile(scratch_ / "Widgets" / "snapshot.json").value(), own);
}

TEST_F(DemoContainer, ClicksOnTheSampleChangeTheDemoAndNeverTheOrganisersFolder) {
  ASSERT_TRUE(seedDemoContainer(scratch_, kNow));
  const auto organiser = filesBelow(container());
  const Snapshot sample = Samples::snapshot(kNow);
  ASSERT_TRUE(sample.tasks && sample.learn && sample.learn->cards);
  const TaskItem& task = sample.tasks->front();
  const std::string& card = sample.learn->cards->front().id;
  {
    foundation::ContainerRedirect demo(scratch_);
    // Flips the task away from the sample's state, treating an absent done as false.
    EXPECT_TRUE(SharedStore::toggleTask(task.id, !task.done.value_or(false)).ok());
    EXPECT_TRUE(SharedStore::toggleReveal(card).ok());
    const WidgetData shown = WidgetData::load(true);
    EXPECT_EQ(shown.isDone(task), !task.done.value_or(false));
    EXPECT_EQ(shown.state.reveal, card);
    // One file is expected under the scratch folder's Aktionen folder after the two calls.
    EXPECT_EQ(filesBelow(scratch_ / "Widgets" / "Aktionen").size(), 1u);
  }
  // The redirect ended with its scope, and the organiser's files are the same set as before the
  // toggles.
  EXPECT_EQ(filesBelow(container()), organiser);
  // Outside the demo the sample is untouched again.
  const WidgetData outside = WidgetData::load(true);
  EXPECT_TRUE(outside.isSample);
  EXPECT_EQ(outside.isDone(task), task.done.value_or(false));
}

TEST_F(DemoContainer, AScratchFolderThatCannotBeWrittenIsReported) {
  writeShared("blocker", "a file where the scratch folder would go");
  // A plain file now stands where the scratch folder's path passes through, so the folders cannot
  // be made and the write fails.
  EXPECT_FALSE(seedDemoContainer(container() / "Widgets" / "blocker", kNow));
}

}  // namespace
}  // namespace velloquin
