/*
 * Ties the host's exit statuses to the packaged unit that restarts the desktop host. UnitRestarts
 * reads the unit's restart lines and applies systemd's rule. The test runs one command per kind of
 * ending and checks the status it returns, that only success leaves standard error empty, and
 * whether the unit would restart on that status.
 */
#include "host/exit_status.hpp"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>

#include "host/commands_fixture.hpp"
#include "platform/widgetcenter/reload_channel.hpp"

namespace host::fixture {
namespace {

/// How the unit that starts the desktop host treats an exit status: the lines of the
/// unit that decide it, read from the unit itself.
struct UnitRestarts {
  std::string restart;
  std::set<int> prevented;
  // 0 counts as success even when the unit names no SuccessExitStatus.
  std::set<int> success{0};

  static UnitRestarts read(const std::filesystem::path& unit) {
    UnitRestarts read;
    std::ifstream in(unit);
    EXPECT_TRUE(in) << unit;
    const auto numbers = [](std::string_view list, std::set<int>& into) {
      std::istringstream words{std::string(list)};
      // Reads numbers until the first word that is not one.
      for (int status; words >> status;) into.insert(status);
    };
    for (std::string line; std::getline(in, line);) {
      // rfind at 0 is a prefix test, and each substr skips exactly the key and its equals sign. A
      // repeated Restart line overwrites the last one, while repeated status lines add to their
      // set.
      if (line.rfind("Restart=", 0) == 0) read.restart = line.substr(8);
      if (line.rfind("RestartPreventExitStatus=", 0) == 0) numbers(line.substr(25), read.prevented);
      if (line.rfind("SuccessExitStatus=", 0) == 0) numbers(line.substr(18), read.success);
    }
    return read;
  }

  /// As systemd decides for a process that ended with `status`.
  bool restartsOn(int status) const {
    if (restart == "always") return !prevented.count(status);
    if (restart != "on-failure") return false;
    // E.g. on-failure with RestartPreventExitStatus=2 3: status 1 restarts, 2 and 3 do not, and 0
    // never does.
    return !success.count(status) && !prevented.count(status);
  }
};

class ExitStatuses : public HostCommands {
 protected:
  void SetUp() override {
    HostCommands::SetUp();
    ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
    // No display, so commands that need a window must refuse; the window service below fails the
    // test if it is reached.
    environment.set("DISPLAY", std::nullopt);
    environment.set("WAYLAND_DISPLAY", std::nullopt);
    services.addWidgetsWindow = [](const widgetkit::WidgetBundle&, const WindowLook&) -> int {
      ADD_FAILURE() << "a window opened without a display";
      return 0;
    };
  }
};

// Each status names one kind of ending; the unit must restart the desktop host exactly on
// those a restart can mend.
TEST_F(ExitStatuses, SayWhatHappenedAndTheUnitRestartsOnlyOnFailures) {
  struct Case {
    std::string what;
    std::function<void(HostServices&)> arrange;
    std::vector<std::string> words;
    ExitStatus status;
    bool restarted;
  };
  // Makes a runner that throws from inside the desktop command, to see how an escaping exception
  // becomes a status.
  const auto desktopThrowing = [](std::function<void()> thrower) {
    return [thrower](HostServices& given) {
      given.desktopRunner = [thrower](const widgetkit::WidgetBundle&, const DesktopRequest&, std::ostream&,
                                         std::ostream&) -> int {
        thrower();
        return 0;
      };
    };
  };
  // Declared outside the cases so the listener opened while arranging stays open through the host
  // command's run.
  std::unique_ptr<widgetkit::ReloadListener> firstHost;
  const Case cases[] = {
      {"an exception escapes the command",
       desktopThrowing([] { throw std::runtime_error("kaputt"); }),
       {"desktop"},
       ExitStatus::failure,
       true},
      {"out of memory escapes the command",
       desktopThrowing([] { throw std::bad_alloc(); }),
       {"desktop"},
       ExitStatus::failure,
       true},
      {"out of memory while drawing",
       [this](HostServices&) { bundle = troubleBundle(); },
       {"render", "Gierig", "--out", (folder.path() / "g.png").string()},
       ExitStatus::failure,
       true},
      {"an unknown option", {}, {"desktop", "--farbe", "rot"}, ExitStatus::badRequest, false},
      {"an unknown command", {}, {"schreibtisch"}, ExitStatus::badRequest, false},
      {"a value that is no size", {}, {"render", "Uhr", "--family", "riesig"}, ExitStatus::badRequest, false},
      {"no display for the window", {}, {"add"}, ExitStatus::badRequest, false},
      {"another host listens already",
       [&firstHost](HostServices&) {
         auto opened = widgetkit::ReloadListener::open();
         ASSERT_TRUE(opened) << opened.error().localizedDescription;
         firstHost = std::move(opened).value();
       },
       {"host", "--out", (folder.path() / "bilder").string()},
       ExitStatus::anotherHostRuns,
       false},
      {"done", {}, {"widgets"}, ExitStatus::ok, false},
  };
  const auto unit = UnitRestarts::read("../packaging/velloquin-widgets.service.in");
  // The relative path depends on the test's working directory.
  EXPECT_EQ(unit.restart, "on-failure");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh per case, because one case swaps in troubleBundle and others a throwing runner.
    bundle = testBundle();
    services.desktopRunner = {};
    if (c.arrange) c.arrange(services);
    // Without the first host the second would run until stopped.
    if (c.status == ExitStatus::anotherHostRuns) {
      ASSERT_TRUE(firstHost);
    }
    const auto outcome = run(c.words);
    EXPECT_EQ(outcome.status, exitCode(c.status)) << outcome.err;
    EXPECT_EQ(c.status == ExitStatus::ok, outcome.err.empty()) << outcome.err;
    // Judged on the expected status, so the unit and the enum must agree independently of this
    // run.
    EXPECT_EQ(unit.restartsOn(exitCode(c.status)), c.restarted);
  }
}

}  // namespace
}  // namespace host::fixture
