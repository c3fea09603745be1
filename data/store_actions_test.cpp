/*
 * Tests the SharedStore operations that record a user action. Each one writes a JSON action file
 * into the Aktionen folder of the shared group folder, named by its millisecond time and an
 * uppercase version-4 UUID. It then updates widget-state.json, the overlay the widgets read, under
 * widget-state.lock. The tests cover file contents and names, rules for grades, reviews, reveal
 * and note text, pruning and replacing a damaged overlay, a missing or unusable group, refused
 * payloads and paths, a locked or planted lock file, and setting aside an unreadable overlay. The
 * file operations run before the overlay update, so an action file can stand when the overlay
 * update fails.
 */
#include <cerrno>
#include <functional>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/shared_store.hpp"
#include "data/shared_store_fixture.hpp"
#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/testing/fixed_clock.hpp"

namespace velloquin {
namespace {

namespace fs = std::filesystem;

constexpr double kNow = 1'741'386'600'123.5;  // rounds to ...124 in action files

struct ActionFile {
  std::string name;
  nlohmann::json content;
};

class StoreActions : public SharedStoreFixture {
 protected:
  platform::testing::FixedClock clock{foundation::Date::fromMilliseconds(kNow)};

  /// The action files, oldest name first.
  std::vector<ActionFile> actions() const {
    std::vector<ActionFile> files;
    // Before the first action there is no folder, which counts as no files.
    if (!fs::exists(shared() / "Aktionen")) return files;
    for (const auto& entry : fs::directory_iterator(shared() / "Aktionen")) {
      files.push_back({entry.path().filename().string(),
                       nlohmann::json::parse(foundation::readFile(entry.path()).value())});
    }
    // Names begin with the millisecond, so sorting by name sorts by time; within one millisecond
    // the order comes from the UUIDs.
    std::sort(files.begin(), files.end(),
              [](const ActionFile& a, const ActionFile& b) { return a.name < b.name; });
    return files;
  }
  LocalState overlay() const {
    return LocalState::decode(foundation::readFile(shared() / "widget-state.json").value());
  }
};

/// The file is named by its own "t" and "id", and holds exactly `expected` besides them.
void expectActionFile(const ActionFile& file, nlohmann::json expected) {
  // The name is decimal milliseconds, a dash and an uppercase UUID with version 4 and variant 8,
  // 9, A or B.
  static const std::regex name("(\\d+)-([0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                               "[0-9A-F]{12})\\.json");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(file.name, parts, name)) << file.name;
  EXPECT_EQ(parts[1].str(), "1741386600124");
  // Adding "t" and "id" before comparing whole objects makes any extra key in the file fail.
  expected["t"] = 1741386600124;
  expected["id"] = parts[2].str();
  EXPECT_EQ(file.content, expected);
  // The rounded time must be stored as an integer, not as a float.
  EXPECT_TRUE(file.content["t"].is_number_integer());
}

TEST_F(StoreActions, ToggleTaskWritesTheFileThenTheOverlay) {
  EXPECT_TRUE(SharedStore::toggleTask("a", true).ok());
  const auto files = actions();
  ASSERT_EQ(files.size(), 1u);
  expectActionFile(files[0], {{"type", "task.toggle"}, {"taskId", "a"}, {"done", true}});

  const LocalState state = overlay();
  ASSERT_EQ(state.tasks.size(), 1u);
  // The overlay entry carries the rounded time and the id of the action file, which is how a later
  // snapshot can prune it.
  EXPECT_EQ(state.tasks.at("a"),
            (LocalToggle{true, 1741386600124.0, files[0].content["id"].get<std::string>()}));

  EXPECT_TRUE(SharedStore::toggleTask("a", false).ok());  // same millisecond: another file, the last toggle wins
  const auto both = actions();
  ASSERT_EQ(both.size(), 2u);
  // The first 14 characters are the 13-digit millisecond and its dash, which both names share
  // while their UUIDs differ.
  EXPECT_EQ(both[0].name.substr(0, 14), both[1].name.substr(0, 14));
  EXPECT_NE(both[0].name, both[1].name);
  EXPECT_EQ(overlay().tasks.size(), 1u);
  EXPECT_FALSE(overlay().tasks.at("a").value);
}

TEST_F(StoreActions, GradeLimitsTheFileButKeepsTheGivenGrade) {
  // The file's grade is limited to 0 to 3 (7 becomes 3 and -2 becomes 0), while the overlay keeps
  // the grade as given.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{7, 3}, {-2, 0}, {2, 2}};
  for (const auto& [given, written] : cases) {
    // A fresh folder for each case, so there is exactly one file to check.
    fs::remove_all(shared());
    EXPECT_TRUE(SharedStore::grade("c1", given, true).ok());
    const auto files = actions();
    ASSERT_EQ(files.size(), 1u);
    expectActionFile(files[0], {{"type", "card.grade"}, {"cardId", "c1"}, {"grade", written}});
    ASSERT_EQ(overlay().reviews.size(), 1u);
    EXPECT_EQ(overlay().reviews[0],
              (LocalReview{"c1", given, 1741386600124.0, files[0].content["id"], true}));
  }
}

TEST_F(StoreActions, KeepsTheLatestFourHundredReviews) {
  LocalState state;
  // Fill the overlay to the 400-review limit; adding one more must drop the oldest, old0.
  for (int i = 0; i < 400; ++i) {
    state.reviews.push_back(LocalReview{"old" + std::to_string(i), 1, kNow - 1000, "A", false});
  }
  writeShared("widget-state.json", state.encoded());
  EXPECT_TRUE(SharedStore::grade("new", 2, false).ok());
  const LocalState after = overlay();
  ASSERT_EQ(after.reviews.size(), 400u);
  EXPECT_EQ(after.reviews.front().card, "old1");
  EXPECT_EQ(after.reviews.back().card, "new");
}

TEST_F(StoreActions, RevealTogglesAndGradingTurnsBackOnlyThatCard) {
  EXPECT_TRUE(SharedStore::toggleReveal("c1").ok());
  EXPECT_EQ(overlay().reveal, "c1");
  // revealAt takes the clock as it is, unlike the rounded time of actions.
  EXPECT_EQ(overlay().revealAt, kNow);  // not rounded
  EXPECT_TRUE(SharedStore::toggleReveal("c1").ok());
  EXPECT_FALSE(overlay().reveal);
  EXPECT_FALSE(overlay().revealAt);

  EXPECT_TRUE(SharedStore::toggleReveal("c1").ok());
  EXPECT_TRUE(SharedStore::toggleReveal("c2").ok());
  EXPECT_EQ(overlay().reveal, "c2");
  // Grading another card leaves the reveal alone; grading the revealed card clears both fields.
  EXPECT_TRUE(SharedStore::grade("c1", 1, false).ok());
  EXPECT_EQ(overlay().reveal, "c2");
  EXPECT_TRUE(SharedStore::grade("c2", 1, false).ok());
  EXPECT_FALSE(overlay().reveal);
  EXPECT_FALSE(overlay().revealAt);
  EXPECT_EQ(actions().size(), 2u);  // turning over writes no action file
}

TEST_F(StoreActions, NoteCheckCutsTheTextAtWholeCharacters) {
  std::string text;
  // Each emoji is 4 bytes in UTF-8, so one pair is 8 bytes and the whole text is 4000 bytes.
  for (int i = 0; i < 500; ++i) text += "\U0001F44D\U0001F3FD";  // 2 code points, 8 bytes each
  EXPECT_TRUE(SharedStore::toggleNoteCheck("n1", 4, true, text).ok());
  const auto files = actions();
  ASSERT_EQ(files.size(), 1u);
  // The stored text is the first 300 pairs, 2400 bytes, so the cut falls between code points.
  expectActionFile(files[0], {{"type", "note.check"},
                              {"noteId", "n1"},
                              {"index", 4},
                              {"checked", true},
                              {"text", text.substr(0, 300 * 8)}});
  const LocalState state = overlay();
  // Note checks are keyed as "noteId#index" in their own map.
  ASSERT_TRUE(state.checks.contains("n1#4"));
  EXPECT_EQ(state.checks.at("n1#4").action, files[0].content["id"]);
  EXPECT_TRUE(state.tasks.empty());
}

TEST_F(StoreActions, OperationsPruneAndReplaceADamagedOverlayWhole) {
  writeShared("snapshot.json", R"({"appliedActions": ["applied"]})");
  // Task x lacks its action, so the "tasks" member is damaged. The check names an action the
  // snapshot lists as applied, the review names one it does not, and "junk" is not part of the
  // overlay.
  writeShared("widget-state.json",
              R"({"tasks": {"x": {"value": true, "t": 1}}, "checks": {"n#0": {"value": true,
              "t": 1741386600000, "action": "applied"}}, "reviews": [{"card": "c", "g": 1,
              "t": 1741386600000, "action": "kept", "wasNew": false}], "junk": 1})");
  EXPECT_TRUE(SharedStore::toggleTask("b", true).ok());
  const LocalState state = overlay();
  EXPECT_EQ(state.tasks.size(), 1u);  // the damaged "tasks" member was emptied, then b added
  EXPECT_TRUE(state.tasks.contains("b"));
  EXPECT_TRUE(state.checks.empty());  // applied
  EXPECT_EQ(state.reviews.size(), 1u);
  const auto json = nlohmann::json::parse(foundation::readFile(shared() / "widget-state.json").value());
  // The overlay is written anew from what was read, so unknown keys do not survive.
  EXPECT_FALSE(json.contains("junk"));

  // Bytes that are not JSON at all are replaced by an overlay holding only the new entry.
  writeShared("widget-state.json", "random bytes \x01\x02");
  EXPECT_TRUE(SharedStore::toggleTask("c", true).ok());
  EXPECT_EQ(overlay().tasks.size(), 1u);
}

TEST_F(StoreActions, WithoutAGroupNothingIsWrittenAndNothingFails) {
  // A group that is missing, empty, left as an unexpanded build variable, or a path step out of
  // the folder, is treated as no group.
  const std::pair<nlohmann::json, const char*> groups[] = {{nullptr, "missing"},
                                                          {"", "empty"},
                                                          {"$(GROUP)", "unexpanded"},
                                                          {"..", "unsafe"}};
  for (const auto& [group, what] : groups) {
    useGroup(group);
    EXPECT_FALSE(SharedStore::toggleTask("a", true).failed()) << what;
    EXPECT_FALSE(SharedStore::grade("c", 2, false).failed()) << what;
    EXPECT_FALSE(SharedStore::toggleNoteCheck("n", 0, true, "x").failed()) << what;
    EXPECT_FALSE(SharedStore::toggleReveal("c").failed()) << what;
    EXPECT_FALSE(SharedStore::enqueue({{"type", "task.toggle"}}).has_value()) << what;
    // Not a file or folder may appear anywhere under the data home.
    EXPECT_TRUE(fs::is_empty(dataHome_)) << what;
  }
}

TEST_F(StoreActions, EnqueueRefusesWhatCannotBeWrittenAndTouchesNoOverlay) {
  // A payload that is not an object, and a NaN that JSON cannot hold, are refused before anything
  // is written.
  EXPECT_FALSE(SharedStore::enqueue(nlohmann::json::array({1})).has_value());
  EXPECT_FALSE(SharedStore::enqueue({{"x", std::nan("")}}).has_value());
  // Not UTF-8: the serialiser refuses.
  EXPECT_EQ(SharedStore::toggleTask(std::string("bad\xFF", 4), true).error(),
            "Die Aktion wurde nicht gespeichert: ungültige Aktion");
  EXPECT_TRUE(actions().empty());
  EXPECT_FALSE(fs::exists(shared() / "widget-state.json"));

  // The queue folder cannot be made: a file stands in its way.
  fs::remove_all(shared() / "Aktionen");
  // A plain file named Aktionen stops the queue folder from being made, and the error names that
  // path.
  writeShared("Aktionen", "not a folder");
  EXPECT_EQ(SharedStore::toggleTask("a", true).error(), "Die Aktion wurde nicht gespeichert: ein Teil des Pfads ist kein Ordner (" +
                                                          (shared() / "Aktionen").string() + ")");
  EXPECT_FALSE(fs::exists(shared() / "widget-state.json"));

  fs::remove(shared() / "Aktionen");
  // The payload's own "id" and "t" are overwritten with a fresh UUID and the rounded clock time.
  const auto queued = SharedStore::enqueue({{"type", "x"}, {"id", "mine"}, {"t", 1}});
  ASSERT_TRUE(queued.has_value());
  EXPECT_EQ(queued->t, 1741386600124.0);
  const auto files = actions();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].content["id"], queued->id);  // replaced, not the payload's
  EXPECT_EQ(files[0].name, "1741386600124-" + queued->id + ".json");
}

TEST_F(StoreActions, AQueueFolderThatIsALinkIsRefused) {
  // Action files must land in the shared folder, not wherever a planted link points.
  const fs::path elsewhere = dataHome_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(shared());
  fs::create_directory_symlink(elsewhere, shared() / "Aktionen");
  // A symlinked queue folder is refused by enqueue, and by grade with a message naming the link.
  EXPECT_FALSE(SharedStore::enqueue({{"type", "x"}}).has_value());
  EXPECT_EQ(SharedStore::grade("c", 1, false).error(), "Die Aktion wurde nicht gespeichert: „" +
                                                           (shared() / "Aktionen").string() +
                                                           "“ ist ein Verweis und wird nicht benutzt");
  // Nothing landed where the link points, and no overlay was written either.
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_FALSE(fs::exists(shared() / "widget-state.json"));
}

TEST_F(StoreActions, NoOverlayUpdateWithoutTheLockBetweenProcesses) {
  const fs::path lock = shared() / "widget-state.lock";
  const fs::path target = dataHome_ / "target";
  struct Case {
    std::function<void()> plant;
    int code;
  };
  const Case cases[] = {
      {[&] { fs::create_symlink(target, lock); }, ELOOP},  // a link is refused, not followed
      {[&] { fs::create_directories(lock); }, EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    fs::remove_all(shared());
    fs::create_directories(shared());
    c.plant();
    testing::internal::CaptureStderr();
    // The action is still written, and the lock failure only goes to stderr.
    EXPECT_TRUE(SharedStore::toggleTask("a", true).ok());  // its action file stands
    // Reveal touches only the overlay, so its lock failure is its error and is not printed.
    const auto revealed = SharedStore::toggleReveal("c");  // nothing of it stands
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(actions().size(), 1u);  // the action file stands, as after a failed overlay write
    EXPECT_FALSE(fs::exists(shared() / "widget-state.json"));
    // The symlinked lock was not followed, so its target was never created.
    EXPECT_FALSE(fs::exists(target));
    const std::string line = "Widget-Zustand nicht geändert: Sperrdatei nicht verfügbar (NSPOSIXErrorDomain " +
                             std::to_string(c.code) + "): " + lock.string() + "\n";
    EXPECT_EQ(reported, line);
    EXPECT_EQ(revealed.error() + "\n", line);
  }
}

// Another process that hangs holding the lock: the action stands, and the caller hears
// that the widget will not show it, naming the lock, rather than waiting for ever.
TEST_F(StoreActions, ALockAnotherProcessKeepsFailsTheOverlayUpdateButNotTheAction) {
  fs::create_directories(shared());
  writeShared("widget-state.json", R"({"tasks": {}, "checks": {}, "reviews": [], "reveal": "k0"})");
  const fs::path lock = shared() / "widget-state.lock";
  // The lock stays held through FileLock until the end of the test, so every overlay update below
  // finds it taken.
  const foundation::FileLock hung(lock);
  ASSERT_TRUE(hung.held());
  const std::string busy = "Widget-Zustand nicht geändert: Sperrdatei seit 3 s von einem anderen Prozess belegt: " +
                           lock.string();
  const std::string stands = ". Die Aktion ist gespeichert; das Widget zeigt sie, sobald die App sie übernommen hat.";
  const std::pair<const char*, std::function<foundation::Outcome()>> cases[] = {
      {"task", [] { return SharedStore::toggleTask("a", true); }},
      {"grade", [] { return SharedStore::grade("k1", 2, false); }},
      {"check", [] { return SharedStore::toggleNoteCheck("n", 0, true, "x"); }},
  };
  std::size_t files = 0;
  // Each operation still writes its action file, so the file count grows by one per case while
  // every outcome reports the busy lock.
  for (const auto& [name, run] : cases) {
    SCOPED_TRACE(name);
    const auto outcome = run();
    ASSERT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.error(), busy + stands);
    EXPECT_EQ(actions().size(), ++files);
  }
  // Reveal has no action file, so its error lacks the sentence saying the action is saved.
  EXPECT_EQ(SharedStore::toggleReveal("k0").error(), busy);  // nothing of it stands
  // The overlay is unchanged: the earlier reveal stays, and no task was added.
  EXPECT_EQ(overlay().reveal, std::optional<std::string>("k0"));
  EXPECT_TRUE(overlay().tasks.empty());
}

// An overlay nothing can be read of counts as empty, and the next action would replace
// it with only its own entry: it is kept aside once, with a word on stderr.
TEST_F(StoreActions, AnUnreadableOverlayIsKeptAsideBeforeItIsReplaced) {
  const fs::path aside = shared() / "widget-state.json.beschädigt";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not UTF-8", R"({"tasks": {"a": {"value": true, "t": 1, "action": ")" + std::string("\xff\xfe") + R"("}}})"},
      {"too deep", std::string(5000, '[') + std::string(5000, ']')},
      {"not JSON", "{\"tasks\": {"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(shared());
    // An older file set aside earlier is overwritten by the new one.
    writeShared("widget-state.json.beschädigt", "an older one");
    writeShared("widget-state.json", c.bytes);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(SharedStore::toggleTask("b", true).ok());
    // The second toggle finds the freshly written overlay readable, so only one line is expected.
    EXPECT_TRUE(SharedStore::toggleTask("c", true).ok());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Widget-Zustand unlesbar, beiseitegelegt als " + aside.string() + "; er wird neu angelegt\n");
    EXPECT_EQ(foundation::readFile(aside).value(), c.bytes);
    const LocalState state = overlay();
    // After the reset both toggles, b and c, are in the new overlay.
    EXPECT_EQ(state.tasks.size(), 2u);
  }

  // A readable one, also one with a damaged member, and an empty file are not kept aside.
  for (const std::string& bytes : {std::string(R"({"tasks": {"a": {"value": 1}}, "reveal": "k"})"), std::string()}) {
    fs::remove_all(shared());
    writeShared("widget-state.json", bytes);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(SharedStore::toggleTask("b", true).ok());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(aside)) << bytes;
  }
}

}  // namespace
}  // namespace velloquin
