/*
 * Tests the shared store inside a fixture that provides a temporary data home and a test bundle.
 * It checks which group settings give a group and a folder, and that snapshot() reads the file
 * again on each call. It also checks that diagnose() names each failing step in turn, or reports
 * the byte count once the data decodes.
 */
#include "data/shared_store.hpp"

#include <gtest/gtest.h>

#include "data/shared_store_fixture.hpp"
#include "platform/foundation/utf8_text.hpp"

namespace velloquin {
namespace {

using SharedStoreFolder = SharedStoreFixture;

TEST_F(SharedStoreFolder, GroupSettingDecidesTheFolder) {
  struct Case {
    nlohmann::json setting;  // null: key missing
    std::optional<std::string> group;
  };
  // Non-text values, the empty text and any text containing "$(" anywhere all give no group. In
  // every case baseURL has a value exactly when appGroup does.
  const Case cases[] = {
      {"group.test", "group.test"},
      {nullptr, std::nullopt},
      {42, std::nullopt},
      {nlohmann::json::array({"group.test"}), std::nullopt},
      {"", std::nullopt},
      {"$(APP_GROUP)", std::nullopt},
      {"group.$(SUFFIX)", std::nullopt},
  };
  for (const Case& c : cases) {
    useGroup(c.setting);
    EXPECT_EQ(SharedStore::appGroup(), c.group) << c.setting;
    EXPECT_EQ(SharedStore::baseURL().has_value(), c.group.has_value()) << c.setting;
  }
  useGroup("group.test");
  // The expected folder is "<data home>/group-containers/group.test/Widgets", built by the
  // fixture's shared().
  EXPECT_EQ(SharedStore::baseURL(), shared());
  EXPECT_FALSE(std::filesystem::exists(shared()));  // looking it up creates nothing
}

TEST_F(SharedStoreFolder, AGroupThatWouldLeaveTheContainersFolderHasNoFolder) {
  // ".." is accepted as a group text, but baseURL refuses any group that would resolve outside the
  // containers folder.
  useGroup("..");
  EXPECT_EQ(SharedStore::appGroup(), "..");
  EXPECT_EQ(SharedStore::baseURL(), std::nullopt);
  useGroup("../../etc");
  EXPECT_EQ(SharedStore::baseURL(), std::nullopt);
}

// Nothing is cached between calls. A rewrite shows up at once, and a top-level array makes the
// snapshot absent again.
TEST_F(SharedStoreFolder, ReadsTheSnapshotAsItIsNowEachTime) {
  EXPECT_FALSE(SharedStore::snapshot().has_value());
  writeShared("snapshot.json", R"({"v": 1, "tasks": [{"id": "a"}]})");
  auto first = SharedStore::snapshot();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->tasks->size(), 1u);

  writeShared("snapshot.json", R"({"v": 2})");
  EXPECT_EQ(SharedStore::snapshot()->v, 2);
  writeShared("snapshot.json", "[]");
  EXPECT_FALSE(SharedStore::snapshot().has_value());
}

using Diagnosis = SharedStoreFixture;

TEST_F(Diagnosis, NamesAMissingOrUnusableGroupWithItsRawValue) {
  // Null, a number and an object all show the en dash. Texts that appGroup refuses are quoted
  // verbatim, even when empty.
  const std::pair<nlohmann::json, std::string> cases[] = {
      {nullptr, "Keine App-Gruppe in der Erweiterung (\u2013)"},
      {7, "Keine App-Gruppe in der Erweiterung (\u2013)"},
      {nlohmann::json::object(), "Keine App-Gruppe in der Erweiterung (\u2013)"},
      {"", "Keine App-Gruppe in der Erweiterung ()"},
      {"$(VELLOQUIN_APP_GROUP)", "Keine App-Gruppe in der Erweiterung ($(VELLOQUIN_APP_GROUP))"},
  };
  for (const auto& [setting, text] : cases) {
    useGroup(setting);
    EXPECT_EQ(SharedStore::diagnose(), text) << setting;
  }
}

TEST_F(Diagnosis, NamesAnUnreachableContainer) {
  // A group containing a slash has no reachable container.
  useGroup("a/b");
  EXPECT_EQ(SharedStore::diagnose(), "Ordner der App-Gruppe a/b nicht erreichbar");
  useGroup("group.test");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // With both XDG_DATA_HOME and HOME unset, even a valid group is expected to report an
  // unreachable folder.
  EXPECT_EQ(SharedStore::diagnose(), "Ordner der App-Gruppe group.test nicht erreichbar");
}

TEST_F(Diagnosis, NamesAnUnreadableFileWithDomainCodeAndPath) {
  const std::string path = (shared() / "snapshot.json").string();
  // Each expected code follows its setup: first no file at all, then a directory in the file's
  // place, then an oversized sparse file.
  EXPECT_EQ(SharedStore::diagnose(), "Datei nicht lesbar (NSPOSIXErrorDomain 2): " + path);
  std::filesystem::create_directories(shared() / "snapshot.json");
  EXPECT_EQ(SharedStore::diagnose(), "Datei nicht lesbar (NSPOSIXErrorDomain 21): " + path);
  std::filesystem::remove(path);

  // A sparse file far larger than any snapshot is refused before it is read.
  std::ofstream(path).close();
  // 64 << 30 bytes is 64 GiB. Being sparse, the file takes almost no disk space, and the reader
  // refuses it by size before reading, so snapshot() is absent as well.
  std::filesystem::resize_file(path, std::uint64_t{64} << 30);
  EXPECT_EQ(SharedStore::diagnose(), "Datei nicht lesbar (NSPOSIXErrorDomain 27): " + path);
  EXPECT_FALSE(SharedStore::snapshot().has_value());
}

TEST_F(Diagnosis, NamesUndecodableDataWithAnEmptyPath) {
  writeShared("snapshot.json", "this is not json");
  const std::string notJSON = SharedStore::diagnose();
  // Only the prefix is compared, because the reader's message goes on to quote part of the input.
  EXPECT_TRUE(notJSON.starts_with("Daten unlesbar bei : The given data was not valid JSON."))
      << notJSON;

  writeShared("snapshot.json", R"([{"v": 1}])");
  EXPECT_EQ(SharedStore::diagnose(),
            "Daten unlesbar bei : Expected to decode Dictionary<String, Any> but found an array "
            "instead.");
}

TEST_F(Diagnosis, IsValidUTF8WhenTheReaderQuotesACutCharacter) {
  // The reader's message quotes the input up to the failing byte, which may end inside a
  // multi-byte character; the text goes on to Pango and into JSON output.
  for (const std::string bytes : {"[\xc3\xa9]", "{\xf0\x9f\x87\xa8\xf0\x9f\x87\xad}", "\xff"}) {
    writeShared("snapshot.json", bytes);
    const std::string text = SharedStore::diagnose();
    EXPECT_TRUE(text.starts_with("Daten unlesbar bei : ")) << text;
    EXPECT_EQ(foundation::validUTF8(text), text) << text;
  }
}

TEST_F(Diagnosis, ReportsTheByteCountOnceTheSnapshotDecodes) {
  writeShared("snapshot.json", "{}");
  EXPECT_EQ(SharedStore::diagnose(), "Daten lesbar (2 Bytes) \u2013 Widget neu hinzuf\u00fcgen");

  // A broken list element is dropped by the decoder, so the file still counts as readable.
  const std::string damaged = R"({"tasks": [{"id": 5}, {"id": "ok"}]})";
  writeShared("snapshot.json", damaged);
  // The count is the full length of the damaged text, including the element the decoder dropped.
  EXPECT_EQ(SharedStore::diagnose(), "Daten lesbar (" + std::to_string(damaged.size()) +
                                         " Bytes) \u2013 Widget neu hinzuf\u00fcgen");
}

}  // namespace
}  // namespace velloquin
