// A termination signal that comes while a command holds something to clean up (a
// preview's scratch copy, the reload socket), or while an action is between its two
// writes: what was created is removed, what was begun is finished, then the process ends.
#include "host/ending_signals.hpp"

#include <signal.h>

#include <gtest/gtest.h>

#include "host/commands_fixture.hpp"

namespace host {
namespace {

using namespace fixture;
namespace fs = std::filesystem;

/// Writes one file, is signalled, then writes another: as an action file and then its
/// overlay entry.
struct TwoWritesIntent {
  static constexpr std::string_view typeName = "TwoWritesIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Zweimal schreiben";
    return text;
  }
  appintents::IntentParameter<std::string> folder{{.name = "folder", .title = "Ordner"}};
  static auto parameters() { return std::tuple{&TwoWritesIntent::folder}; }
  appintents::IntentResult perform() const {
    std::ofstream(fs::path(folder.value()) / "first") << "x";
    ::raise(SIGTERM);
    std::ofstream(fs::path(folder.value()) / "second") << "x";
    return {};
  }
};

class EndingCommands : public HostCommands {
 protected:
  void SetUp() override {
    HostCommands::SetUp();
    appintents::IntentRegistry::shared().registerIntent<TwoWritesIntent>();
    ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
    runtime = widgetkit::centreFolderPath();
  }

  /// Everything left in the host's runtime folder.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(runtime, missing)) names.push_back(entry.path().filename());
    return names;
  }

  /// A preview seed that fills the scratch copy, then is signalled.
  void signalWhileSeeding(int signal) {
    services.previewSeed = [signal](const fs::path& container) {
      std::ofstream(container / "snapshot.json") << "{}";
      ::raise(signal);
      return foundation::Result<std::string, foundation::FileError>(std::string("Beispieldaten"));
    };
  }

  fs::path runtime;
};

// The desktop host answers these signals once its toolkit runs; one that comes before
// ends it the same way: status 0, neither the socket nor the scratch copy left.
TEST_F(EndingCommands, TheDesktopEndsCleanlyOnASignalBeforeItsOwnHandling) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    int signal;
    bool signalledInRunner;
  };
  const Case cases[] = {
      {"preview, right after the scratch copy", {"desktop", "--preview"}, SIGTERM, false},
      {"preview, as the runner starts", {"desktop", "--preview"}, SIGINT, true},
      {"own data, as the runner starts", {"desktop"}, SIGHUP, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<bool> askedToEnd;
    if (!c.signalledInRunner) signalWhileSeeding(c.signal);
    else services.previewSeed = {};
    services.desktopRunner = [&](const widgetkit::WidgetBundle&, const DesktopRequest& request, std::ostream& out,
                                 std::ostream&) {
      if (c.signalledInRunner) ::raise(c.signal);
      askedToEnd = request.endAsked && request.endAsked();
      if (*askedToEnd) out << "Host beendet\n";
      return 0;
    };
    const auto ended = run(c.words);
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.out, "Host beendet\n");
    EXPECT_EQ(askedToEnd, c.signalledInRunner ? std::optional(true) : std::nullopt);
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "scratch copy or socket left";
  }
}

// Commands that end as the signal asks, but only once the scratch copy is gone and an
// action begun has been written whole.
TEST_F(EndingCommands, TapAndPerformEndByTheSignalOnlyAfterCleaningUpAndFinishing) {
  const fs::path written = folder.path() / "written";
  fs::create_directories(written);

  signalWhileSeeding(SIGTERM);
  EXPECT_EXIT(run({"tap", "Liste", "--preview", "--x", "20", "--y", "55"}), testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "scratch copy left";

  EXPECT_EXIT(run({"perform", "TwoWritesIntent", "folder=" + written.string()}), testing::KilledBySignal(SIGTERM),
              "");
  EXPECT_TRUE(fs::exists(written / "first"));
  EXPECT_TRUE(fs::exists(written / "second")) << "the action was cut between its writes";

  // Unsignalled, nothing changes.
  fs::remove_all(written);
  fs::create_directories(written);
  services.previewSeed = {};
  EXPECT_EQ(run({"perform", "MarkItemIntent", "item=z1"}).status, 0);
  EXPECT_EQ(performedItems(), std::vector<std::string>{"z1"});
}

}  // namespace
}  // namespace host
