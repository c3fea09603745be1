// perform and tap against the test widgets: the button or link under the point, the
// reloads reported, and a tapped preview that acts only in its private copy.
#include "host/commands_fixture.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

using namespace fixture;

TEST_F(HostCommands, TapRunsTheButtonUnderThePointOrOpensItsLink) {
  // Rows: the link header from y 0 to 30, then the buttons 20 points high each.
  const std::vector<std::string> at{"tap", "Liste", "--now", "2026-03-02T10:30Z", "--print", "--x", "20"};
  auto tap = [&](const std::string& y) {
    auto words = at;
    words.insert(words.end(), {"--y", y});
    return run(words);
  };

  const auto second = tap("55");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(performedItems(), std::vector<std::string>{"z1"});
  EXPECT_EQ(second.out, "Liste\n*\n");

  const auto header = tap("10");
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(header.out, "liste://kopf\n");

  const auto below = tap("150");
  EXPECT_EQ(below.status, 0);
  EXPECT_EQ(below.out, "liste://alles\n");

  const auto outside = tap("171");
  EXPECT_EQ(outside.status, exitCode(ExitStatus::badRequest));
  EXPECT_EQ(outside.err, "Die Stelle 20, 171 liegt außerhalb des Widgets (170 × 170 Punkte)\n");
  EXPECT_EQ(performedItems().size(), 1u);
}

TEST_F(HostCommands, ATappedPreviewActsOnlyInAScratchContainerThatIsGoneAfterwards) {
  namespace fs = std::filesystem;
  ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
  const fs::path runtime = widgetkit::centreFolderPath();
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  // Left by a host that was killed: its process is gone, so is its scratch.
  fs::create_directories(runtime / "demo-99999999" / "Widgets");
  std::vector<fs::path> seeded;
  services.previewSeed = [&](const fs::path& container) {
    seeded.push_back(container);
    std::ofstream(container / "probe") << "x";
    return foundation::Result<std::string, foundation::FileError>(std::string("Beispieldaten"));
  };

  const std::vector<std::string> row{"tap", "Liste", "--now", "2026-03-02T10:30Z", "--x", "20", "--y", "55"};
  auto preview = row;
  preview.push_back("--preview");
  const auto tapped = run(preview);
  EXPECT_EQ(tapped.status, 0) << tapped.err;
  ASSERT_EQ(seeded.size(), 1u);
  EXPECT_EQ(seeded[0].parent_path(), runtime);
  EXPECT_EQ(seeded[0].filename(), fmt::format("demo-{}", ::getpid()));
  ASSERT_EQ(performedIn().size(), 1u);
  EXPECT_EQ(performedIn()[0], seeded[0]);
  EXPECT_FALSE(fs::exists(seeded[0]));
  EXPECT_FALSE(fs::exists(runtime / "demo-99999999"));

  // Without --preview the action reaches the real container.
  environment.set("XDG_DATA_HOME", (folder.path() / "data").string());
  EXPECT_EQ(run(row).status, 0);
  ASSERT_EQ(performedIn().size(), 2u);
  EXPECT_EQ(performedIn()[1], folder.path() / "data" / "group-containers" / "group.test");
  EXPECT_EQ(seeded.size(), 1u);
}

TEST_F(HostCommands, APreviewThatCannotBeCopiedRunsNothing) {
  ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
  services.previewSeed = [](const std::filesystem::path&) {
    return foundation::Result<std::string, foundation::FileError>(foundation::FileError::posix(ENOSPC));
  };
  const auto tapped = run({"tap", "Liste", "--preview", "--x", "20", "--y", "55"});
  EXPECT_EQ(tapped.status, exitCode(ExitStatus::failure));
  EXPECT_NE(tapped.err.find("kein Platz mehr frei"), std::string::npos) << tapped.err;
  EXPECT_TRUE(performedItems().empty());
  EXPECT_TRUE(std::filesystem::is_empty(widgetkit::centreFolderPath()));
}

TEST_F(HostCommands, PerformReportsTheReloadsItAskedFor) {
  const auto outcome = run({"perform", "MarkItemIntent", "item=z7"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "Liste\n*\n");
  EXPECT_EQ(performedItems(), std::vector<std::string>{"z7"});
}

}  // namespace
}  // namespace host
