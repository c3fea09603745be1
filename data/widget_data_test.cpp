/*
 * Checks how WidgetData::load joins the shared snapshot file with the local overlay file in the
 * fixture's shared folder. Only a preview falls back to the sample when no snapshot decodes;
 * otherwise the data carries the store's own diagnosis. Overlay entries are pruned in memory and
 * never written back, and only an ordinary load takes the overlay's file lock. Decoded files are
 * reused only while they are unchanged, and a ReadRound pins one look at the files for every load
 * inside it. Later tests check how tasks() and isDone merge local toggles into snapshot tasks, and
 * that due days are parsed once per decode.
 */
#include "data/widget_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "data/samples.hpp"
#include "data/shared_store.hpp"
#include "data/shared_store_fixture.hpp"
#include "data/snapshot_decoding.hpp"
#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/read_round.hpp"
#include "platform/foundation/time_zone.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "platform/testing/fixed_time_zone.hpp"

namespace velloquin {
namespace {

constexpr double kNow = 1'741'386'600'000;  // 2025-03-07 22:30 UTC

/// The kernel's list of locks names a waiter for the file: "->" before the lock, the file
/// as major:minor:inode.
bool someoneWaitsFor(const std::filesystem::path& lockFile) {
  struct stat file {};
  // A lock file that cannot be stat'ed means nobody can be waiting on it.
  if (::stat(lockFile.c_str(), &file) != 0) return false;
  // Spaces on both sides keep a device or inode number from matching part of a longer one. Major
  // and minor are two-digit hex and the inode is decimal, matching the layout of /proc/locks.
  const std::string names = fmt::format(" {:02x}:{:02x}:{} ", major(file.st_dev), minor(file.st_dev), file.st_ino);
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    // Only lines holding "->" count. These are blocked requests, not held locks.
    if (line.find("->") != std::string::npos && line.find(names) != std::string::npos) return true;
  }
  return false;
}

// The fixed time zone and clock are members, so they apply for the whole life of each test. Steps
// move `clock` to change what load sees as now.
class WidgetDataLoad : public SharedStoreFixture {
 protected:
  platform::testing::FixedTimeZone berlin{"Europe/Berlin"};
  platform::testing::FixedClock clock{foundation::Date::fromMilliseconds(kNow)};

  // Builds an encoded overlay with one toggled task "a" stamped at `t` and a revealed card. Tests
  // pass kNow - 1000 so the entry is young enough to survive pruning.
  static std::string overlayWith(double t) {
    LocalState state;
    state.tasks = {{"a", LocalToggle{true, t, "A"}}};
    state.reveal = "card";
    return state.encoded();
  }
};

// Returns the task ids in snapshot order. A missing snapshot and a snapshot without a task list
// both give an empty list, so tests that care check has_value separately.
std::vector<std::string> taskIds(const Opt<Snapshot>& s) {
  std::vector<std::string> ids;
  if (s && s->tasks) {
    for (const TaskItem& t : *s->tasks) ids.push_back(t.id);
  }
  return ids;
}

TEST_F(WidgetDataLoad, WithoutASnapshotOnlyPreviewsGetTheSample) {
  writeShared("widget-state.json", overlayWith(kNow - 1000));  // never read without a snapshot
  // A snapshot file that does not parse counts the same as no snapshot at all.
  writeShared("snapshot.json", "not json");
  // The overlay stays empty in both modes: it is only merged onto a real snapshot.
  for (bool preview : {true, false}) {
    const WidgetData data = WidgetData::load(preview);
    EXPECT_EQ(data.isSample, preview);
    EXPECT_EQ(data.state, LocalState{});
    if (preview) {
      ASSERT_TRUE(data.snapshot.has_value());
      // The expected sample is built for the fixed clock's now, since the sample's content is
      // derived from a date.
      EXPECT_EQ(taskIds(data.snapshot),
                taskIds(Samples::snapshot(foundation::Date::fromMilliseconds(kNow))));
      // Guards against both sides being empty, which would make the equality above pass trivially.
      EXPECT_FALSE(taskIds(data.snapshot).empty());
    } else {
      EXPECT_FALSE(data.snapshot.has_value());
    }
  }
  // Without an app group the outcome is the same: the preview gets the sample and the ordinary
  // load gets nothing.
  useGroup(nullptr);
  EXPECT_TRUE(WidgetData::load(true).isSample);
  EXPECT_FALSE(WidgetData::load(false).snapshot.has_value());
}

// The diagnosis comes with the data, from the same read, so no view reads a file to say it.
TEST_F(WidgetDataLoad, WithoutASnapshotTheDataSaysWhyAsTheStoreWouldSayIt) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string startsWith;
  };
  // Each case arranges one way the snapshot can be missing. Only the prefix is compared, because
  // the rest of the message varies with the path or the parse position.
  const Case cases[] = {
      {"no group", [&] { useGroup(nullptr); }, "Keine App-Gruppe in der Erweiterung"},
      {"no file", [] {}, "Datei nicht lesbar (NSPOSIXErrorDomain 2): "},
      {"not json", [&] { writeShared("snapshot.json", "not json"); }, "Daten unlesbar bei "},
      {"no object", [&] { writeShared("snapshot.json", "[1]"); }, "Daten unlesbar bei "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case resets the group and empties the shared folder. The "no file" case arranges
    // nothing and relies on this reset.
    useGroup(kGroup);
    std::filesystem::remove_all(shared());
    c.arrange();
    const WidgetData data = WidgetData::load(false);
    ASSERT_FALSE(data.snapshot.has_value());
    EXPECT_THAT(data.diagnosis, ::testing::StartsWith(c.startsWith));
    // Equality with SharedStore::diagnose() shows load passes on the store's wording instead of
    // composing its own.
    EXPECT_EQ(data.diagnosis, SharedStore::diagnose());
    EXPECT_EQ(WidgetData::load(true).diagnosis, "");  // the sample stands in
  }
  // Once any snapshot decodes, even an empty object, the diagnosis is empty.
  writeShared("snapshot.json", "{}");
  EXPECT_EQ(WidgetData::load(false).diagnosis, "");
}

TEST_F(WidgetDataLoad, MergesThePrunedOverlayWithoutWritingIt) {
  writeShared("snapshot.json", R"({"tasks": [{"id": "a"}, {"id": "b"}]})");
  LocalState state;
  state.tasks = {{"a", LocalToggle{true, kNow - 1000, "A"}},
                 {"b", LocalToggle{true, kNow - 604'800'001, "B"}}};  // too old
  writeShared("widget-state.json", state.encoded());

  const WidgetData first = WidgetData::load(false);
  EXPECT_FALSE(first.isSample);
  // Only a survives pruning in the returned state.
  EXPECT_EQ(first.state.tasks.size(), 1u);
  EXPECT_TRUE(first.state.tasks.contains("a"));
  (void)WidgetData::load(false);
  // After two loads the file still holds the original encoding, b included: pruning happened only
  // in memory.
  EXPECT_EQ(foundation::readFile(shared() / "widget-state.json").value(), state.encoded());
}

/// Names, sizes and times of change of everything in `folder`.
std::set<std::string> listing(const std::filesystem::path& folder) {
  std::set<std::string> all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::error_code ignored;
    // Directories and other non-regular entries are listed with size 0.
    const auto size = entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0;
    all.insert(fmt::format("{} {} {}", entry.path().string(), size,
                           std::filesystem::last_write_time(entry.path(), ignored).time_since_epoch().count()));
  }
  return all;
}

// A preview shows the overlay but leaves the organiser's folder exactly as it was: no
// lock file, no temporary file.
TEST_F(WidgetDataLoad, APreviewReadsTheOverlayLeavingTheFolderUntouched) {
  writeShared("snapshot.json", R"({"tasks": [{"id": "a"}]})");
  writeShared("widget-state.json", overlayWith(kNow - 1000));
  const auto before = listing(shared());
  const WidgetData data = WidgetData::load(true);
  // The real snapshot is in use, not the sample, so the overlay is actually merged.
  EXPECT_FALSE(data.isSample);
  EXPECT_TRUE(data.state.tasks.contains("a"));
  // An identical listing shows the preview created no lock or temporary file and touched nothing.
  EXPECT_EQ(listing(shared()), before);
}

// An ordinary load waits for another process's overlay update (it holds the file lock);
// a preview does not take that lock.
TEST_F(WidgetDataLoad, OnlyAnOrdinaryLoadWaitsForAnotherProcesssUpdate) {
  using namespace std::chrono_literals;
  writeShared("snapshot.json", R"({"tasks": [{"id": "a"}]})");
  writeShared("widget-state.json", overlayWith(kNow - 1000));
  // The test takes the overlay's lock itself to stand in for another process's update. It is
  // wrapped in optional so reset() can release it mid-test.
  auto update = std::make_optional<foundation::FileLock>(shared() / "widget-state.lock");
  ASSERT_TRUE(update->held());
  // The preview returns while the lock is held, which shows it does not take the lock.
  EXPECT_TRUE(WidgetData::load(true).state.tasks.contains("a"));
  std::atomic<bool> loaded{false};
  // The ordinary load runs on its own thread because it is expected to block.
  std::thread ordinary([&] {
    (void)WidgetData::load(false);
    loaded = true;
  });
  // Judged once the load either finished or waits at the lock.
  const auto waits = [&] { return someoneWaitsFor(shared() / "widget-state.lock"); };
  // Polls every 5 ms until the load either finishes or shows up as a waiter in /proc/locks. The
  // 60-second limit fails the test instead of hanging it.
  for (const auto until = std::chrono::steady_clock::now() + 60s; !loaded && !waits();) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the load neither finished nor waits at the lock";
    std::this_thread::sleep_for(5ms);
  }
  // If loaded is still false, the loop ended because the thread is waiting at the lock.
  EXPECT_FALSE(loaded) << "read while another process updates the overlay";
  // Releasing the lock lets the waiting load go on; after join it must have finished.
  update.reset();
  ordinary.join();
  EXPECT_TRUE(loaded);
}

TEST_F(WidgetDataLoad, ADamagedOverlayLoadsAsMuchAsItCan) {
  writeShared("snapshot.json", "{}");
  // The cases are a JSON array, bytes that are not JSON text, and an object whose task entry does
  // not survive while its reveal does.
  const std::pair<std::string, LocalState> cases[] = {
      {"[1, 2]", LocalState{}},
      {std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), LocalState{}},
      {R"({"tasks": {"a": {"value": true, "t": 1}}, "reveal": "c"})",
       LocalState{{}, {}, {}, std::string("c"), std::nullopt}},
  };
  for (const auto& [bytes, expected] : cases) {
    writeShared("widget-state.json", bytes);
    EXPECT_EQ(WidgetData::load(false).state, expected);
  }
}

// Loads keep decoded files only while they are the same files: each step changes the
// shared folder the way a writer might, and the next load must show the change.
TEST_F(WidgetDataLoad, EveryCallSeesTheFilesAsTheyAreNow) {
  using Clock = std::filesystem::file_time_type::clock;
  const auto snapshotFile = shared() / "snapshot.json";
  // Writing a sibling file and renaming it over the snapshot replaces the file rather than
  // rewriting it in place.
  const auto replaceAtomically = [&](const std::string& content) {
    writeShared("next.json", content);
    std::filesystem::rename(shared() / "next.json", snapshotFile);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> ids;
    // When false, the step expects no snapshot at all.
    bool connected = true;
  };
  const std::vector<Step> steps = {
      {"first snapshot", [&] { writeShared("snapshot.json", R"({"tasks":[{"id":"a"}]})"); }, {"a"}},
      {"rewritten in place, same size, at once",
       [&] { writeShared("snapshot.json", R"({"tasks":[{"id":"b"}]})"); }, {"b"}},
      {"rewritten in place with the same size and time stamp, as within one clock tick",
       [&] {
         // Restoring the old stamp after rewriting leaves size and time unchanged, so only the
         // content shows the change.
         const auto stamp = std::filesystem::last_write_time(snapshotFile);
         writeShared("snapshot.json", R"({"tasks":[{"id":"z"}]})");
         std::filesystem::last_write_time(snapshotFile, stamp);
       },
       {"z"}},
      {"replaced by rename", [&] { replaceAtomically(R"({"tasks":[{"id":"c"}]})"); }, {"c"}},
      {"an hour old", [&] { std::filesystem::last_write_time(snapshotFile, Clock::now() - std::chrono::hours(1)); },
       {"c"}},
      {"rewritten in place, same size, two hours old",
       [&] {
         writeShared("snapshot.json", R"({"tasks":[{"id":"d"}]})");
         // An in-place rewrite whose stamp is set back two hours must still be seen.
         std::filesystem::last_write_time(snapshotFile, Clock::now() - std::chrono::hours(2));
       },
       {"d"}},
      {"removed", [&] { std::filesystem::remove(snapshotFile); }, {}, false},
      {"written again", [&] { writeShared("snapshot.json", R"({"tasks":[{"id":"e"}]})"); }, {"e"}},
      {"damaged", [&] { writeShared("snapshot.json", R"({"tasks":[{"id":"e"})"); }, {}, false},
  };
  // Steps run in order and each builds on the file state the previous step left behind, so
  // reordering them changes what is tested.
  for (const Step& step : steps) {
    step.change();
    const WidgetData data = WidgetData::load(false);
    EXPECT_EQ(data.snapshot.has_value(), step.connected) << step.what;
    EXPECT_EQ(taskIds(data.snapshot), step.ids) << step.what;
  }
}

TEST_F(WidgetDataLoad, AnOverlayRewrittenInPlaceIsSeenAtOnce) {
  writeShared("snapshot.json", "{}");
  for (const char* card : {"c1", "c2", "c3"}) {
    LocalState state;
    state.reveal = card;
    // Each reveal has the same length, so only the bytes differ between rounds.
    writeShared("widget-state.json", state.encoded());  // same size every time
    EXPECT_EQ(WidgetData::load(false).state.reveal, std::optional<std::string>(card));
  }
}

TEST_F(WidgetDataLoad, AnUnchangedSnapshotIsDecodedOnce) {
  writeShared("snapshot.json", R"({"tasks":[{"id":"a"}]})");
  for (const bool old : {false, true}) {  // just written: compared by content; old: by identity
    if (old) {
      // Setting the stamp back an hour moves the file onto the identity-comparison path described
      // above.
      std::filesystem::last_write_time(shared() / "snapshot.json",
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const WidgetData first = WidgetData::load(false);
    const WidgetData second = WidgetData::load(false);
    ASSERT_TRUE(first.snapshot && second.snapshot);
    // The same address shows the second load reused the first decode instead of decoding again.
    EXPECT_EQ(&*first.snapshot, &*second.snapshot) << old;
  }
}

TEST_F(WidgetDataLoad, TheWidgetsOfOneReadRoundShareOneLookAtTheFiles) {
  writeShared("snapshot.json", R"({"tasks":[{"id":"a"}]})");
  writeShared("widget-state.json", overlayWith(kNow - 1000));
  {
    // Inside this round, the files change after the first load, yet later loads in the same round
    // must still see the first look.
    const foundation::ReadRound round;
    const WidgetData first = WidgetData::load(false);
    writeShared("snapshot.json", R"({"tasks":[{"id":"b"}]})");  // in place, same size
    std::filesystem::remove(shared() / "widget-state.json");
    {
      const foundation::ReadRound joined;  // an inner round is the same round
      const WidgetData second = WidgetData::load(false);
      ASSERT_TRUE(first.snapshot && second.snapshot);
      // Same decode and same overlay: the state still has one task although its file was removed.
      EXPECT_EQ(&*first.snapshot, &*second.snapshot);
      EXPECT_EQ(second.state, first.state);
      EXPECT_EQ(second.state.tasks.size(), 1u);
    }
    // A preview asks for other data (the sample stands in for no snapshot): read for itself.
    useGroup(nullptr);
    EXPECT_TRUE(WidgetData::load(true).isSample);
    // The ordinary load still gets the round's snapshot even with the group cleared, because it
    // reuses the round's look.
    EXPECT_FALSE(WidgetData::load(false).isSample);
  }
  // Once the round has ended, loads read the files afresh.
  useGroup(kGroup);
  writeShared("snapshot.json", R"({"tasks":[{"id":"c"}]})");
  EXPECT_EQ(taskIds(WidgetData::load(false).snapshot), std::vector<std::string>{"c"});
  // A new round opened after "c" was read keeps "c", even after the file is rewritten with "d"
  // inside it.
  const foundation::ReadRound next;
  EXPECT_EQ(taskIds(WidgetData::load(false).snapshot), std::vector<std::string>{"c"});
  writeShared("snapshot.json", R"({"tasks":[{"id":"d"}]})");
  EXPECT_EQ(taskIds(WidgetData::load(false).snapshot), std::vector<std::string>{"c"});
}

TEST_F(WidgetDataLoad, ThePrunedOverlayFollowsTheClockWhileNoFileChanges) {
  writeShared("snapshot.json", R"({"tasks": [{"id": "a"}, {"id": "b"}]})");
  LocalState state;
  state.tasks = {{"a", LocalToggle{true, kNow - 1000, "A"}}, {"b", LocalToggle{true, kNow - 2000, "B"}}};
  state.reveal = "card";
  state.revealAt = kNow;
  writeShared("widget-state.json", state.encoded());
  // The overlay file is made an hour old so that it can stay recognised as unchanged. Pruning must
  // still follow each load's clock.
  std::filesystem::last_write_time(shared() / "widget-state.json",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  struct Step {
    double at;
    std::size_t tasks;
    bool revealed;
  };
  // Worked example: b is stamped kNow - 2000, so at kNow + kMaxAgeMs - 2000 its age is exactly
  // kMaxAgeMs and it is kept; one millisecond later it is dropped. The reveal likewise lasts
  // through kNow + kRevealMs inclusive. At kNow + kMaxAgeMs both tasks are past the limit, a by
  // 1000 ms and b by 2000 ms.
  const Step steps[] = {
      {kNow, 2, true},
      {kNow + LocalState::kRevealMs, 2, true},
      {kNow + LocalState::kRevealMs + 1, 2, false},
      {kNow + LocalState::kMaxAgeMs - 2000, 2, false},
      {kNow + LocalState::kMaxAgeMs - 1999, 1, false},  // b is too old now
      {kNow, 2, true},  // the clock set back: nothing pruned for a later time stays lost
      {kNow + LocalState::kMaxAgeMs, 0, false},
  };
  for (const Step& step : steps) {
    // Moving the fixture's clock is the only change between loads here.
    clock.set(foundation::Date::fromMilliseconds(step.at));
    const WidgetData data = WidgetData::load(false);
    EXPECT_EQ(data.state.tasks.size(), step.tasks) << step.at - kNow;
    EXPECT_EQ(data.state.reveal.has_value(), step.revealed) << step.at - kNow;
  }
}

TEST(WidgetDataTasks, LocalTicksOverrideDoneAndFillAMissingDoneAt) {
  WidgetData data;
  // The snapshot holds "ticked" twice. The toggle for "absent" has no matching task.
  data.snapshot = decodeSnapshot(R"({"tasks": [
      {"id": "plain", "done": false},
      {"id": "ticked", "done": false},
      {"id": "unticked", "done": true, "doneAt": 5},
      {"id": "tickedWithTime", "doneAt": 7},
      {"id": "ticked"}]})");
  ASSERT_TRUE(data.snapshot);
  data.state.tasks = {{"ticked", LocalToggle{true, 100, "A"}},
                      {"unticked", LocalToggle{false, 200, "B"}},
                      {"tickedWithTime", LocalToggle{true, 300, "C"}},
                      {"absent", LocalToggle{true, 400, "D"}}};
  const std::vector<TaskItem> tasks = data.tasks();
  // tasks() keeps the snapshot's count and order and adds no task for a toggle without one.
  ASSERT_EQ(tasks.size(), 5u);
  EXPECT_EQ(tasks[0], data.snapshot->tasks->at(0));
  EXPECT_EQ(tasks[1].done, true);
  // A tick without a doneAt in the snapshot takes the toggle's time, 100.
  EXPECT_EQ(tasks[1].doneAt, 100.0);
  EXPECT_EQ(tasks[2].done, false);
  // Unticking sets done to false but keeps the snapshot's doneAt of 5.
  EXPECT_EQ(tasks[2].doneAt, 5.0);
  EXPECT_EQ(tasks[3].done, true);
  // A doneAt already in the snapshot (7) wins over the toggle's time (300).
  EXPECT_EQ(tasks[3].doneAt, 7.0);
  EXPECT_EQ(tasks[4].id, "ticked");
  // Both tasks with the id "ticked" get the same toggle.
  EXPECT_EQ(tasks[4].done, true);

  EXPECT_TRUE(WidgetData{}.tasks().empty());
}

TEST(WidgetDataTasks, DoneByIdCountsAnyTaskOfTheIdAndTheTick) {
  WidgetData data;
  data.snapshot = decodeSnapshot(R"({"tasks": [
      {"id": "twice", "done": false}, {"id": "twice", "done": true},
      {"id": "open"}, {"id": "ticked"}, {"id": "unticked", "done": true}]})");
  data.state.tasks = {{"ticked", LocalToggle{true, 100, "A"}}, {"unticked", LocalToggle{false, 200, "B"}},
                      {"absent", LocalToggle{true, 300, "C"}}};
  // "twice" is done because one of its two tasks is. A toggle overrides the snapshot's done, so
  // "unticked" is false. A toggle with no task behind it ("absent") and the empty id both count as
  // not done.
  const std::pair<const char*, bool> cases[] = {{"twice", true},     {"open", false},   {"ticked", true},
                                                {"unticked", false}, {"absent", false}, {"", false}};
  for (const auto& [id, done] : cases) EXPECT_EQ(data.isDone(std::string_view(id)), done) << id;
  EXPECT_FALSE(WidgetData{}.isDone(std::string_view("twice")));
}

TEST(WidgetDataTasks, EachTasksDueDayIsReadOncePerDecodeInTaskOrder) {
  const SharedSnapshot snapshot = decodeSnapshot(R"({"tasks": [
      {"id": "a", "due": "2025-03-07"}, {"id": "b"}, {"id": "c", "due": "bald"},
      {"id": "d", "due": "2025-03-08T10:00"}, {"id": "e", "due": "2025-3-7T1"}, {"id": "f", "due": "2025-13-40"}]})");
  ASSERT_TRUE(snapshot);
  // The date prefix is read as year, month and day, and any time part after it is ignored. "bald"
  // and the form without two-digit fields give no day. "2025-13-40" is taken as written, with no
  // range check.
  const std::vector<std::optional<DayText>> expected = {
      DayText{2025, 3, 7}, std::nullopt, std::nullopt, DayText{2025, 3, 8}, std::nullopt, DayText{2025, 13, 40}};
  EXPECT_EQ(snapshot.taskDueDays(), expected);
  // Every copy of one decode shares the one reading.
  const SharedSnapshot copy = snapshot;
  // The shared address shows that copies of one decode share the parsed result instead of parsing
  // again.
  EXPECT_EQ(&copy.taskDueDays(), &snapshot.taskDueDays());

  EXPECT_TRUE(SharedSnapshot().taskDueDays().empty());
  // A default snapshot and one without a tasks key both give an empty list.
  EXPECT_TRUE(SharedSnapshot(decodeSnapshot(R"({"events": []})")).taskDueDays().empty());
}

}  // namespace
}  // namespace velloquin
