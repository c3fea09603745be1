/*
 * Checks that a task tick and the widget round after it reuse one decode of snapshot.json rather
 * than each decoding it again, and that readSnapshotFile treats a missing or broken file as
 * absent. SetUp seeds the overlay with a tick whose action the snapshot can list as applied, so a
 * prune is visible after each change. The tests read snapshotDecodeCount() before and after each
 * step and compare the two counts.
 */
#include "data/snapshot_file.hpp"

#include <gtest/gtest.h>

#include "data/shared_store.hpp"
#include "data/shared_store_fixture.hpp"
#include "data/snapshot_decoding.hpp"
#include "data/widget_data.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/read_round.hpp"
#include "platform/testing/fixed_clock.hpp"

namespace velloquin {
namespace {

constexpr double kNow = 1'741'386'600'000;

class SnapshotFile : public SharedStoreFixture {
 protected:
  void SetUp() override {
    SharedStoreFixture::SetUp();
    // A tick the snapshot reports applied, which the next change prunes away.
    LocalState state;
    // The tick is 1000 ms older than the fixed clock and names the action "applied"; the snapshot
    // in the first two tests lists that action, so any change prunes it.
    state.tasks = {{"old", LocalToggle{true, kNow - 1000, "applied"}}};
    writeShared("widget-state.json", state.encoded());
  }

  platform::testing::FixedClock clock{foundation::Date::fromMilliseconds(kNow)};

  LocalState overlay() const {
    return LocalState::decode(foundation::readFile(shared() / "widget-state.json").value());
  }
  /// A round of the widgets, as the host runs one after an action.
  static WidgetData round() {
    // Both loads run while one ReadRound is alive, so the second load can reuse what the first one
    // read.
    const foundation::ReadRound reading;
    WidgetData first = WidgetData::load(false);
    (void)WidgetData::load(false);
    return first;
  }
};

TEST_F(SnapshotFile, TickAndTheRoundAfterItShareTheDecodeTheWidgetsHave) {
  writeShared("snapshot.json", R"({"appliedActions":["applied"],"tasks":[{"id":"a"},{"id":"old"}]})");
  // This round does the first decode, so the count taken next already includes it.
  ASSERT_TRUE(round().snapshot);
  const std::uint64_t before = snapshotDecodeCount();

  EXPECT_TRUE(SharedStore::toggleTask("a", true).ok());
  EXPECT_EQ(snapshotDecodeCount(), before) << "a tick on an unchanged snapshot decodes nothing";
  EXPECT_FALSE(overlay().tasks.contains("old")) << "yet it prunes against that snapshot";

  const WidgetData after = round();
  EXPECT_EQ(snapshotDecodeCount(), before) << "nor does the round after it";
  EXPECT_TRUE(after.isDone("a"));
}

TEST_F(SnapshotFile, ANewVersionIsDecodedOnceByTheTickAndSharedByTheRound) {
  writeShared("snapshot.json", R"({"tasks":[{"id":"a"}]})");
  ASSERT_TRUE(round().snapshot);
  // A changed file, read after the round above, counts as a new version for the tick to decode.
  writeShared("snapshot.json", R"({"appliedActions":["applied"],"tasks":[{"id":"a"},{"id":"b"}]})");
  const std::uint64_t before = snapshotDecodeCount();

  EXPECT_TRUE(SharedStore::toggleTask("b", true).ok());
  // Exactly one more decode, done by the tick, which then also prunes against the new version.
  EXPECT_EQ(snapshotDecodeCount(), before + 1);
  EXPECT_FALSE(overlay().tasks.contains("old"));

  const WidgetData after = round();
  // The round reuses the tick's decode, yet it sees both tasks and b as done.
  EXPECT_EQ(snapshotDecodeCount(), before + 1);
  ASSERT_TRUE(after.snapshot);
  EXPECT_EQ(after.snapshot->tasks->size(), 2u);
  EXPECT_TRUE(after.isDone("b"));
}

TEST_F(SnapshotFile, AnUnreadableOrBrokenFileIsAbsent) {
  // No file has been written yet, so nothing can be read.
  EXPECT_FALSE(readSnapshotFile(shared() / "snapshot.json"));
  writeShared("snapshot.json", "{\"tasks\":");
  EXPECT_FALSE(readSnapshotFile(shared() / "snapshot.json"));
  // An empty object still counts as a snapshot, even though it has no members.
  writeShared("snapshot.json", "{}");
  EXPECT_TRUE(readSnapshotFile(shared() / "snapshot.json"));
}

}  // namespace
}  // namespace velloquin
