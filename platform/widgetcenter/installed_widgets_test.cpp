/*
 * Tests the registry against real files in a temporary folder under a scoped host identity. They
 * cover where the path comes from, round trips in order and how configuration values become texts.
 * They also cover which damaged or unreadable files fail with which German text, and that updates
 * lock, never overwrite a damaged file and lose no change when run concurrently. Damage cases go
 * through loadInstalledWidgets so the file path appears in each message.
 */
#include "platform/widgetcenter/installed_widgets.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/testing/test_environment.hpp"
#include "platform/widgetcenter/installed_widgets_reading.hpp"

namespace widgetkit {
namespace {

namespace fs = std::filesystem;
using platform::testing::ScopedEnvironment;
using platform::testing::ScopedHostIdentity;
using platform::testing::TemporaryFolder;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class InstalledWidgets : public testing::Test {
 protected:
  // Every test builds its paths under this folder, so an empty path would point them elsewhere.
  void SetUp() override { ASSERT_FALSE(config.path().empty()); }

  ScopedHostIdentity identity;
  TemporaryFolder config;
  // The expectations below show the scoped identity's folder name is clock-widgets. The folder
  // itself is not created here, so each test starts with no registry.
  fs::path path = config.path() / "clock-widgets" / "installed.json";
};

TEST_F(InstalledWidgets, PathFollowsConfigHomeThenHome) {
  ScopedEnvironment environment;
  environment.set("XDG_CONFIG_HOME", "/cfg");
  environment.set("HOME", "/home/anna");
  EXPECT_EQ(installedWidgetsPath(), fs::path("/cfg/clock-widgets/installed.json"));
  // An empty and a relative value are both rejected and fall back to HOME/.config.
  for (const char* unusable : {"", "relative"}) {
    environment.set("XDG_CONFIG_HOME", std::string(unusable));
    EXPECT_EQ(installedWidgetsPath(), fs::path("/home/anna/.config/clock-widgets/installed.json"));
  }
  // std::nullopt unsets the variables, so with neither set no path exists.
  environment.set("XDG_CONFIG_HOME", std::nullopt);
  environment.set("HOME", std::nullopt);
  EXPECT_EQ(installedWidgetsPath(), std::nullopt);
}

TEST_F(InstalledWidgets, MissingFileIsAnEmptyList) {
  const auto loaded = loadInstalledWidgets(path);
  ASSERT_TRUE(loaded) << loaded.error().localizedDescription;
  EXPECT_TRUE(loaded.value().empty());
}

TEST_F(InstalledWidgets, SavedListReadsBackInOrder) {
  // The ids are not in sorted order, so equality proves the registry keeps the vector's order.
  const std::vector<InstalledWidget> widgets{
      {"b-2", "BoardTasks", WidgetFamily::systemLarge, {{"filter", "woche"}, {"board", "b1"}}},
      {"a-1", "BoardToday", WidgetFamily::systemExtraLarge, {}},
      {"c-3", "BoardTasks", WidgetFamily::systemSmall, {{"showDone", "true"}}},
  };
  // An empty error text means the save succeeded.
  ASSERT_EQ(saveInstalledWidgets(path, widgets).error(), "");  // creates the folder too
  const auto loaded = loadInstalledWidgets(path);
  ASSERT_TRUE(loaded) << loaded.error().localizedDescription;
  EXPECT_EQ(loaded.value(), widgets);

  // The raw file is parsed with nlohmann to check that it holds the full family name and the
  // configuration stored as an object.
  const auto document = nlohmann::json::parse(readAll(path));
  EXPECT_EQ(document[1]["family"], "systemExtraLarge");
  EXPECT_EQ(document[0]["configuration"]["filter"], "woche");
  // Only the file itself is left beside the lock-free save: no temporary files.
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(InstalledWidgets, AcceptsShortFamilyNamesAndAbsentConfiguration) {
  // "medium" is accepted as a short family name, and a null configuration reads as empty.
  const auto loaded = parseInstalledWidgets(
      R"([{"id":"x","kind":"K","family":"medium"},{"id":"y","kind":"K","family":"systemSmall","configuration":null}])",
      "t");
  ASSERT_TRUE(loaded) << loaded.error().localizedDescription;
  ASSERT_EQ(loaded.value().size(), 2u);
  EXPECT_EQ(loaded.value()[0].family, WidgetFamily::systemMedium);
  EXPECT_TRUE(loaded.value()[1].configuration.empty());
}

TEST_F(InstalledWidgets, ConfigurationValuesAreKeptAsTexts) {
  // The second limit replaces the first and the null "gone" is dropped. 2.0 keeps its ".0", and
  // the escaped quote becomes a plain text. The list is rewritten compact, with its newline
  // escaped again.
  const auto loaded = parseInstalledWidgets(
      R"([{"id":"x","kind":"K","family":"small","configuration":)"
      R"({"filter":"woche","showDone":true,"limit":3,"ratio":2.0,"gone":null,"quote":"a\"b","list":[1, {"a" : "\n"}],)"
      R"("limit":4}}])",
      "t");
  ASSERT_TRUE(loaded) << loaded.error().localizedDescription;
  ASSERT_EQ(loaded.value().size(), 1u);
  const ConfigurationTexts expected{{"filter", "woche"}, {"showDone", "true"}, {"limit", "4"},
                                    {"ratio", "2.0"},    {"quote", "a\"b"},    {"list", R"([1,{"a":"\n"}])"}};
  EXPECT_EQ(loaded.value()[0].configuration, expected);
}

TEST_F(InstalledWidgets, DamagedFileIsAnErrorInGerman) {
  struct Case {
    std::string json;
    std::string reason;
  };
  const auto nested = [](int levels) {
    return R"([{"id":"x","kind":"K","family":"small","configuration":{"a":)" + std::string(levels, '[') +
           std::string(levels, ']') + "}}]";
  };
  // The list is level 1, the entry 2 and the configuration 3, so 61 arrays reach level 64 and
  // load, while 62 exceed it.
  const std::string deepest = nested(kInstalledWidgetsMaxDepth - 3);
  EXPECT_TRUE(parseInstalledWidgets(deepest, "t"));
  // Invalid JSON and too deep nesting outrank an entry fault placed earlier. The 70-deep id shows
  // that the depth check covers every member, not only the configuration.
  const Case cases[] = {
      {nested(kInstalledWidgetsMaxDepth - 2), "tiefer als 64 Ebenen verschachtelt"},
      {nested(100'000), "tiefer als 64 Ebenen verschachtelt"},  // would overflow the stack when copied
      {"", "kein gültiges JSON"},
      {"[{\"id\":\"x\"", "kein gültiges JSON"},
      {"{}", "erwartet wird eine Liste"},
      {"[1]", "Eintrag 1 ist kein Objekt"},
      {R"([{"id":"x","kind":"K","family":"small"},{"kind":"K","family":"small"}])", "Eintrag 2 hat keine gültige Kennung"},
      {R"([{"id":"x","kind":"","family":"small"}])", "Eintrag 1 hat keine gültige Art"},
      {R"([{"id":"x","kind":"K","family":"huge"}])", "Eintrag 1 hat keine gültige Größe"},
      {R"([{"id":"x","kind":"K","family":3}])", "Eintrag 1 hat keine gültige Größe"},
      {R"([{"id":"x","kind":"K","family":"small","configuration":[]}])", "Eintrag 1 hat keine gültige Konfiguration"},
      // The whole text is checked before any entry is judged.
      {R"([1,{"id":"x"])", "kein gültiges JSON"},
      {R"([{"id":"x","kind":"K","family":"huge"},{"id":"y","kind":"K","family":"small","extra":)" +
           std::string(100, '[') + std::string(100, ']') + "}]",
       "tiefer als 64 Ebenen verschachtelt"},
      {R"([{"id":)" + std::string(70, '[') + std::string(70, ']') + R"(,"kind":"K","family":"small"}])",
       "tiefer als 64 Ebenen verschachtelt"},
      {R"([{"id":"x","kind":"K","family":"huge"},{"kind":"K"}])", "Eintrag 1 hat keine gültige Größe"},
  };
  // Each case rewrites the same file, so the message must also name that path.
  for (const auto& c : cases) {
    writeAll(path, c.json);
    const auto loaded = loadInstalledWidgets(path);
    ASSERT_FALSE(loaded) << c.json;
    EXPECT_EQ(loaded.error().kind, WidgetCenterError::Kind::damaged) << c.json;
    const std::string expected =
        "Die Liste der installierten Widgets (" + path.string() + ") ist beschädigt: " + c.reason;
    // Compared by prefix because the entry texts go on with the member name in brackets.
    EXPECT_TRUE(loaded.error().localizedDescription.starts_with(expected)) << loaded.error().localizedDescription;
  }
}

TEST_F(InstalledWidgets, UnreadableFileIsAnError) {
  // A folder yields the system text "ist ein Ordner", not the one for non-regular files.
  fs::create_directories(path);  // a folder where the file should be
  const auto loaded = loadInstalledWidgets(path);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), (WidgetCenterError{"Die Liste der installierten Widgets (" + path.string() +
                                                   ") kann nicht gelesen werden: ist ein Ordner",
                                               WidgetCenterError::Kind::unreadable}));
}

TEST_F(InstalledWidgets, OnlyARegularFileOfSensibleSizeIsRead) {
  fs::create_directories(path.parent_path());
  ASSERT_EQ(::mkfifo((config.path() / "pipe").c_str(), 0600), 0);
  std::ofstream(config.path() / "huge").close();
  // The size check must reject this file without reading its 64 GiB.
  fs::resize_file(config.path() / "huge", std::uint64_t{64} << 30);  // sparse
  const std::pair<fs::path, std::string> cases[] = {
      {config.path() / "pipe", "ist keine gewöhnliche Datei"},  // would block until a writer comes
      {"/dev/zero", "ist keine gewöhnliche Datei"},  // would never end
      {config.path() / "huge", "ist größer als 4 MiB"},
  };
  // Each target is reached through a symlink at the registry path, so the checks judge what the
  // link points to.
  for (const auto& [target, reason] : cases) {
    fs::remove(path);
    fs::create_symlink(target, path);
    const auto loaded = loadInstalledWidgets(path);
    ASSERT_FALSE(loaded) << target;
    EXPECT_EQ(loaded.error(), (WidgetCenterError{"Die Liste der installierten Widgets (" + path.string() +
                                                     ") kann nicht gelesen werden: " + reason,
                                                 WidgetCenterError::Kind::unreadable}));
  }
}

TEST_F(InstalledWidgets, UpdateRefusesALinkPlantedAsItsLock) {
  fs::create_directories(path.parent_path());
  const fs::path target = config.path() / "elsewhere";
  // The lock path is a dangling link, and locking must fail without creating its target or the
  // registry.
  fs::create_symlink(target, fs::path(path).concat(".lock"));
  const auto updated = updateInstalledWidgets(path, [](auto& widgets) {
    widgets.push_back({"x", "K", WidgetFamily::systemSmall, {}});
  });
  ASSERT_TRUE(updated.failed());
  EXPECT_TRUE(updated.error().starts_with("Die Liste der installierten Widgets (" + path.string() +
                                          ") kann nicht gesperrt werden"))
      << updated.error();
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(InstalledWidgets, UpdateNeverOverwritesADamagedFile) {
  writeAll(path, "[kaputt");
  bool changed = false;
  // The change must not run, and the bytes on disk stay exactly as written.
  const auto updated = updateInstalledWidgets(path, [&](auto&) { changed = true; });
  ASSERT_TRUE(updated.failed());
  EXPECT_NE(updated.error().find("ist beschädigt"), std::string::npos);
  EXPECT_FALSE(changed);
  EXPECT_EQ(readAll(path), "[kaputt");
}

TEST_F(InstalledWidgets, ConcurrentUpdatesKeepEveryChange) {
  // Six threads adding 15 each must leave 90 entries; an update that read a stale list would drop
  // some.
  constexpr int writers = 6;
  constexpr int addsEach = 15;
  std::vector<std::thread> threads;
  for (int t = 0; t < writers; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < addsEach; ++i) {
        const auto updated = updateInstalledWidgets(path, [&](std::vector<InstalledWidget>& widgets) {
          widgets.push_back({std::to_string(t) + "-" + std::to_string(i), "K", WidgetFamily::systemSmall, {}});
        });
        EXPECT_EQ(updated.error(), "");
      }
    });
  }
  // All threads are joined before the final load, so every update has finished.
  for (auto& thread : threads) thread.join();
  const auto loaded = loadInstalledWidgets(path);
  ASSERT_TRUE(loaded) << loaded.error().localizedDescription;
  EXPECT_EQ(loaded.value().size(), static_cast<std::size_t>(writers * addsEach));
}

}  // namespace
}  // namespace widgetkit
