/*
 * Stress-tests SharedStore under contention from threads of one process and from forked processes,
 * then checks what landed in the shared folder the fixture provides. The fixture's helpers read
 * the results back: actionIds collects the ids of the files in "Aktionen", and overlay decodes
 * widget-state.json as LocalState. The first two tests run every writer to completion, then
 * compare the action files with the entries the overlay records, so a lost update shows as a count
 * or set mismatch. The third reads continuously while writing, to catch a half-written file.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/shared_store.hpp"
#include "data/shared_store_fixture.hpp"
#include "platform/foundation/file_read.hpp"

namespace velloquin {
namespace {

namespace fs = std::filesystem;

class StoreConcurrency : public SharedStoreFixture {
 protected:
  /// Every action file's id; fails the test on any file that is not a whole JSON object.
  std::set<std::string> actionIds() const {
    std::set<std::string> ids;
    for (const auto& entry : fs::directory_iterator(shared() / "Aktionen")) {
      const auto bytes = foundation::readFile(entry.path());
      EXPECT_TRUE(bytes.ok()) << entry.path();
      // Parsing without exceptions yields a discarded value on bad input, which is not an object,
      // so a torn or empty file fails the check below instead of throwing.
      const auto json = nlohmann::json::parse(bytes.ok() ? bytes.value() : std::string(), nullptr, false);
      EXPECT_TRUE(json.is_object()) << entry.path();
      if (json.is_object()) ids.insert(json.value("id", std::string()));
    }
    return ids;
  }
  LocalState overlay() const {
    return LocalState::decode(foundation::readFile(shared() / "widget-state.json").value());
  }
};

TEST_F(StoreConcurrency, ThreadsOfOneProcessLoseNoEntry) {
  constexpr int kThreads = 8;
  constexpr int kOps = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kOps; ++i) {
        const std::string key = std::to_string(t) + "-" + std::to_string(i);
        switch (i % 3) {
          case 0: EXPECT_TRUE(SharedStore::toggleTask("task" + key, true).ok()); break;
          case 1: EXPECT_TRUE(SharedStore::toggleNoteCheck("note" + std::to_string(t), i, true, "x").ok()); break;
          default: EXPECT_TRUE(SharedStore::grade("card" + key, i % 4, false).ok()); break;
        }
        if (i % 10 == 0) {
          EXPECT_TRUE(SharedStore::toggleReveal("card" + key).ok());
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::set<std::string> files = actionIds();
  // One action file is expected per loop iteration, 8 × 50 = 400, so the reveals at i = 0, 10, 20,
  // 30, 40 must add none.
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kThreads * kOps));
  const LocalState state = overlay();
  std::set<std::string> recorded;
  for (const auto& [key, toggle] : state.tasks) recorded.insert(toggle.action);
  for (const auto& [key, toggle] : state.checks) recorded.insert(toggle.action);
  for (const LocalReview& review : state.reviews) recorded.insert(review.action);
  EXPECT_EQ(recorded, files);  // every action in the overlay, each with its file
  // Per thread, i % 3 is 0 for 17 of i = 0..49, 1 for 17 and 2 for 16, and every key is distinct
  // (checks differ by index i), hence 136, 136 and 128 entries.
  EXPECT_EQ(state.tasks.size(), 8u * 17u);
  EXPECT_EQ(state.checks.size(), 8u * 17u);
  EXPECT_EQ(state.reviews.size(), 8u * 16u);
}

TEST_F(StoreConcurrency, ProcessesSharingTheFolderLoseNoEntry) {
  constexpr int kProcesses = 4;
  constexpr int kOps = 50;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kOps; ++i) {
        (void)SharedStore::toggleTask("p" + std::to_string(p) + "-" + std::to_string(i), i % 2 == 0);  // counted below
      }
      ::_exit(0);  // no test-framework teardown in the child
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that crashed or was killed shows here rather than only as missing entries.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::set<std::string> files = actionIds();
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kProcesses * kOps));
  const LocalState state = overlay();
  // Keys differ by process and index, so all 4 × 50 = 200 toggles must survive; a lost
  // read-modify-write would drop some.
  ASSERT_EQ(state.tasks.size(), static_cast<std::size_t>(kProcesses * kOps));
  for (int p = 0; p < kProcesses; ++p) {
    for (int i = 0; i < kOps; ++i) {
      const auto found = state.tasks.find("p" + std::to_string(p) + "-" + std::to_string(i));
      ASSERT_NE(found, state.tasks.end());
      // The child set even i to true and odd i to false.
      EXPECT_EQ(found->second.value, i % 2 == 0);
      EXPECT_TRUE(files.contains(found->second.action));
    }
  }
}

TEST_F(StoreConcurrency, ReadersNeverSeeAPartialFile) {
  std::atomic<bool> writing{true};
  std::atomic<int> overlayReads{0};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (writing.load()) {
      if (auto bytes = foundation::readFile(shared() / "widget-state.json")) {
        ++overlayReads;
        // A reader that caught the overlay mid-write would get truncated JSON, which does not
        // parse as an object.
        if (!nlohmann::json::parse(bytes.value(), nullptr, false).is_object()) ++torn;
      }
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(shared() / "Aktionen", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") || !name.ends_with(".json")) continue;  // writers' temporaries
        if (auto bytes = foundation::readFile(entry.path())) {
          if (!nlohmann::json::parse(bytes.value(), nullptr, false).is_object()) ++torn;
        }
      }
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([t] {
      // The overlay grows with every entry, so late writes are many kilobytes long.
      for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(SharedStore::toggleNoteCheck(std::to_string(t), i, true, std::string(300, 'x')).ok());
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  // Cleared only after every writer has joined, so the reader overlaps the whole write phase.
  writing = false;
  reader.join();
  // Rules out a pass in which the reader never saw the file at all.
  EXPECT_GT(overlayReads.load(), 0);
  EXPECT_EQ(torn.load(), 0);
  // 4 writers × 40 checkbox indexes, each writer under its own note id, give 160 distinct checks.
  EXPECT_EQ(overlay().checks.size(), 160u);
}

}  // namespace
}  // namespace velloquin
