// add, edit, remove and installed against a registry in a temporary folder.
#include "host/commands_fixture.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

using namespace fixture;

TEST_F(HostCommands, EditChangesSizeAndNamedSettingsOnly) {
  const auto added = run({"add", "Liste", "--family", "small", "--set", "rows=4"});
  ASSERT_EQ(added.status, 0) << added.err;
  const std::string id = added.out.substr(0, added.out.size() - 1);
  auto stored = [&] { return nlohmann::json::parse(run({"installed", "--json"}).out).at(0); };

  struct Step {
    std::vector<std::string> options;
    int status;
    std::string family;
    std::string rows;
  };
  const Step steps[] = {
      {{"--family", "medium"}, 0, "systemMedium", "4"},
      {{"--set", "rows=7"}, 0, "systemMedium", "7"},
      // Refused changes leave the widget as it was.
      {{"--family", "large"}, 2, "systemMedium", "7"},
      {{"--set", "rows=viele"}, 2, "systemMedium", "7"},
      {{"--set", "spalten=1"}, 2, "systemMedium", "7"},
      {{"--family", "small", "--set", "rows=1"}, 0, "systemSmall", "1"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::PrintToString(step.options));
    std::vector<std::string> words{"edit", id};
    words.insert(words.end(), step.options.begin(), step.options.end());
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, step.status) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const auto widget = stored();
    EXPECT_EQ(widget["id"], id);
    EXPECT_EQ(widget["family"], step.family);
    EXPECT_EQ(widget["configuration"], (nlohmann::json{{"rows", step.rows}}));
  }
}

TEST_F(HostCommands, AddedWidgetsKeepTheirCheckedConfiguration) {
  const auto added = run({"add", "Liste", "--family", "medium", "--set", "rows=4"});
  ASSERT_EQ(added.status, 0) << added.err;
  const std::string id = added.out.substr(0, added.out.size() - 1);

  const auto listed = nlohmann::json::parse(run({"installed", "--json"}).out);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], id);
  EXPECT_EQ(listed[0]["family"], "systemMedium");
  EXPECT_EQ(listed[0]["configuration"], (nlohmann::json{{"rows", "4"}}));

  EXPECT_EQ(run({"add", "Liste", "--family", "large"}).status, exitCode(ExitStatus::badRequest));
  EXPECT_EQ(run({"remove", id}).status, 0);
  EXPECT_EQ(run({"installed"}).out, "Keine Widgets platziert\n");
}

TEST_F(HostCommands, TextSettingsThatAreNotUTF8AreShownReplaced) {
  appintents::IntentRegistry::shared().registerIntent<TitleConfigIntent>();
  bundle = troubleBundle();
  for (const char* source : {"--preview", "--placeholder"}) {
    SCOPED_TRACE(source);
    const auto shown = dump({"render", "Titel", source, "--set", "heading=\xff\xfe"});
    const std::string expected = std::string(source) == "--preview" ? "\uFFFD\uFFFD" : "-";
    EXPECT_EQ(texts(shown), std::vector<std::string>{expected});
  }
}

TEST_F(HostCommands, InstalledShowsPlantedEscapeSequencesVisibly) {
  const auto registry = folder.path() / "config" / "clock-widgets" / "installed.json";
  std::filesystem::create_directories(registry.parent_path());
  std::ofstream(registry) << R"([{"id":"a\u001b[2J","kind":"Liste\u009b31m","family":"small","configuration":{}}])";
  const auto outcome = run({"installed"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "a\\u001B[2J  Liste\\u009B31m  small  {}\n");
}

}  // namespace
}  // namespace host
