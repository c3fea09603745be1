// render, timeline and gallery against the test widgets: the entry the options ask for,
// the timeline report, and drawing failures that leave nothing behind.
#include "host/commands_fixture.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

using namespace fixture;

// Each case renders Liste with the given options. The count of "Zeile" texts shows which entry was
// drawn, and the last text names the state label, so a wrong entry or source shows up as a wrong
// count or state.
TEST_F(HostCommands, RenderPicksTheEntryTheOptionsAskFor) {
  struct Case {
    std::vector<std::string> options;
    std::size_t rows;
    std::string state;
  };
  const Case cases[] = {
      {{"--now", "2026-03-02T10:30Z"}, 2, "Zeitleiste"},
      {{"--now", "2026-03-02T11:59Z"}, 3, "Zeitleiste"},
      {{"--now", "2026-03-02T09:00Z"}, 2, "Zeitleiste"},  // before the first entry: the first
      {{"--now", "2026-03-02T10:30Z", "--entry", "2"}, 4, "Zeitleiste"},
      {{"--set", "rows=5", "--now", "2026-03-02T10:30Z"}, 5, "Zeitleiste"},
      {{"--preview", "--set", "rows=1"}, 1, "Vorschau"},
      {{"--placeholder"}, 1, "Platzhalter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> words{"render", "Liste"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const auto shown = dump(words);
    const auto all = texts(shown);
    // std::count returns a signed difference type, so the expected row count is cast to long to
    // compare.
    EXPECT_EQ(std::count(all.begin(), all.end(), "Zeile"), static_cast<long>(c.rows));
    EXPECT_EQ(all.back(), c.state);
    EXPECT_EQ(shown["widgetKind"], "Liste");
    EXPECT_EQ(shown["family"], "systemSmall");
  }
  // The family and scheme options reach the frame: systemMedium is reported 364 wide.
  EXPECT_EQ(dump({"render", "Liste", "--family", "systemMedium", "--scheme", "dark"})["frame"]["width"], 364);
}

TEST_F(HostCommands, TimelineListsEntriesAndTheReloadDate) {
  // At 11:10 the entry dated 11:00, the second of three, is current, and the first entry is not.
  const auto outcome = run({"timeline", "Liste", "--json", "--now", "2026-03-02T11:10Z"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto timeline = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(timeline["entries"].size(), 3u);
  EXPECT_EQ(timeline["entries"][1]["date"], "2026-03-02T11:00:00Z");
  EXPECT_EQ(timeline["entries"][1]["current"], true);
  EXPECT_EQ(timeline["entries"][0]["current"], false);
  EXPECT_EQ(timeline["reloadPolicy"], "after");
  EXPECT_EQ(timeline["reloadDate"], "2026-03-02T10:30:00Z");

  // With --out, the command writes one PNG per entry, named by kind, family and entry index.
  const auto pictures = folder.path() / "bilder";
  ASSERT_EQ(run({"timeline", "Liste", "--out", pictures.string()}).status, 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(pictures / fmt::format("Liste-small-{}.png", i)));

  // A folder name that is not UTF-8 is listed with a replacement character, not refused.
  const auto odd = run({"timeline", "Liste", "--json", "--out", (folder.path() / "b\xffx").string()});
  ASSERT_EQ(odd.status, 0) << odd.err;
  EXPECT_EQ(nlohmann::json::parse(odd.out)["entries"][0]["file"],
            (folder.path() / "b\uFFFDx" / "Liste-small-0.png").string());
}

TEST_F(HostCommands, RunningOutOfMemoryWhileDrawingIsAReportedFailure) {
  // troubleBundle supplies Gierig. Each output type is tried, so every writer must give exit
  // status failure and the same message, and must create no file.
  bundle = troubleBundle();
  for (const char* ending : {".png", ".json", ".svg"}) {
    SCOPED_TRACE(ending);
    const auto file = folder.path() / (std::string("gierig") + ending);
    const auto outcome = run({"render", "Gierig", "--out", file.string()});
    EXPECT_EQ(outcome.status, exitCode(ExitStatus::failure));
    EXPECT_EQ(outcome.err, "Gierig konnte nicht gezeichnet werden: nicht genug Speicher\n");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(HostCommands, AFileThatCannotBeWrittenWholeIsAFailureAndLeavesNothing) {
  // A file size limit stands in for a full disk: writes beyond it fail (with EFBIG).
  const auto out = folder.path() / "bilder";
  std::filesystem::create_directories(out);
  // The old limit and SIGXFSZ handler are saved so both can be put back once the three renders are
  // done.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of the signal ending
  // the process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // The test expects each of the three formats to need more than 512 bytes, so every render hits
  // the limit.
  small.rlim_cur = 512;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::vector<Outcome> outcomes;
  for (const char* name : {"uhr.pdf", "uhr.svg", "uhr.png"}) {
    outcomes.push_back(run({"render", "Uhr", "--out", (out / name).string()}));
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].status, exitCode(ExitStatus::failure));
    EXPECT_TRUE(outcomes[i].err.ends_with(" kann nicht geschrieben werden: die Datei wäre zu groß\n"))
        << outcomes[i].err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(out));  // neither a torn file nor a temporary one
}

}  // namespace
}  // namespace host
