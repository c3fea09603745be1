// Runs the built velloquin-widgets in temporary XDG folders, with a stand-in host
// listening on the widget centre's socket where a test needs one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetcenter/reload_channel.hpp"
#include "platform/testing/test_environment.hpp"

// Needed so run() can copy this process's environment into the child's.
extern char** environ;

namespace velloquin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using widgetkit::ReloadRequest;
using platform::testing::TemporaryFolder;

// What the tool prints on standard error when no known command is given, including the line feed
// added by fail.
const std::string usage = "Aufruf: velloquin-widgets reload [Art …] | installed\n";

struct Outcome {
  // Stays -1 when the spawn failed or the child did not exit normally.
  int status = -1;
  std::string out;
  std::string err;
  std::chrono::duration<double> took{};
};

// Each test gets a fresh temporary home; `environment` overrides the child's variables, and the
// two options redirect its standard output.
class Tool : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home.path().empty());
    environment["HOME"] = home.path().string();
    // Config and runtime folders both lie inside the temporary home; only `run` is created here,
    // so tests that write the registry create its folder themselves.
    environment["XDG_CONFIG_HOME"] = (home.path() / "config").string();
    environment["XDG_RUNTIME_DIR"] = (home.path() / "run").string();
    ASSERT_EQ(::mkdir((home.path() / "run").c_str(), 0700), 0);
  }

  // Where the tool is expected to keep the registry and the socket, under the XDG folders set in
  // SetUp.
  fs::path registry() const { return home.path() / "config" / "velloquin-widgets" / "installed.json"; }
  fs::path socket() const { return home.path() / "run" / "velloquin-widgets" / "centre.sock"; }

  /// The stand-in host, bound where the tool will look for it.
  std::unique_ptr<widgetkit::ReloadListener> listen() {
    auto opened = widgetkit::ReloadListener::open(socket());
    // A failure is recorded without stopping the test, and nullptr is returned, so callers
    // ASSERT_TRUE on the result.
    if (!opened) {
      ADD_FAILURE() << opened.error().localizedDescription;
      return nullptr;
    }
    return std::move(opened).value();
  }

  Outcome run(const std::vector<std::string>& args) const {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      if (!environment.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : environment) {
      if (value) envText.push_back(name + "=" + *value);
    }
    // VELLOQUIN_WIDGETS_TOOL is the built tool's path, used both as argv[0] and as the program
    // spawned.
    std::vector<std::string> argText{VELLOQUIN_WIDGETS_TOOL};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    // argv and envp point into argText and envText, which must stay alive until posix_spawn
    // returns.
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the original pipe ends out of the child; only the dup2 copies on descriptors
    // 1 and 2 survive, so the reads see end of file once the child exits.
    EXPECT_EQ(::pipe2(outPipe, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(errPipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    // The open action runs after the dup2, so it replaces the pipe on standard output with the
    // file; on /dev/full every write fails with ENOSPC.
    if (outputFile) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile->c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    // With the read end closed before the spawn, the child's first write to standard output fails
    // with EPIPE, since the tool ignores SIGPIPE.
    if (outputClosed) {
      ::close(outPipe[0]);
      outPipe[0] = -1;
    }
    Outcome result;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    EXPECT_EQ(spawned, 0) << VELLOQUIN_WIDGETS_TOOL;

    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    // Counts the streams still to be read to end of file; a failed spawn reads nothing.
    int open = spawned == 0 ? 2 : 0;
    if (outputClosed) {  // the reader is gone before the first byte is written
      fds[0].fd = -1;
      if (open) --open;
    }
    while (open > 0) {
      // Blocks without a timeout, relying on the child closing both pipes when it ends.
      if (::poll(fds, 2, -1) < 0) break;
      for (int i = 0; i < 2; ++i) {
        // Negative descriptors are ignored by poll and skipped here.
        if (fds[i].fd < 0 || !fds[i].revents) continue;
        char buffer[4096];
        // A read of 0 (end of file) or an error marks that stream as finished.
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          sinks[i]->append(buffer, static_cast<std::size_t>(n));
        } else {
          fds[i].fd = -1;
          --open;
        }
      }
    }
    if (outPipe[0] >= 0) ::close(outPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    // Only a normal exit sets the status; death by a signal leaves -1.
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.took = std::chrono::steady_clock::now() - started;
    return result;
  }

  /// Every request the stand-in host has received, waiting briefly for stragglers.
  static std::vector<ReloadRequest> drain(widgetkit::ReloadListener& listener) {
    std::vector<ReloadRequest> requests;
    while (auto request = listener.receive(150ms)) requests.push_back(*request);
    return requests;
  }

  TemporaryFolder home;
  std::map<std::string, std::optional<std::string>> environment;
  /// Standard output goes to this file instead of the test.
  std::optional<fs::path> outputFile;
  /// Standard output is a pipe whose reading end is closed.
  bool outputClosed = false;
};

TEST_F(Tool, WrongOrMissingCommandShowsUsage) {
  // Commands are matched exactly: wrong case, variants, an empty string and flags all show the
  // usage.
  const std::vector<std::vector<std::string>> calls{{}, {"Reload"}, {"RELOAD"}, {"Installed"}, {"list"}, {""},
                                                    {"reload-all"}, {"--help"}};
  for (const auto& args : calls) {
    const Outcome result = run(args);
    SCOPED_TRACE(args.empty() ? "(nothing)" : args.front());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, usage);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(Tool, ReloadSendsEachKindInOrderThenWaits) {
  auto host = listen();
  ASSERT_TRUE(host);
  // A repeated kind is sent again, not merged, and the order given is kept.
  const Outcome result = run({"reload", "VelloquinToDos", "VelloquinLernen", "VelloquinToDos", "VelloquinNeu"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  // The tool waits at least 400 ms after sending before it exits.
  EXPECT_GE(result.took, 0.4s);
  EXPECT_EQ(drain(*host), (std::vector<ReloadRequest>{
                              {"VelloquinToDos"}, {"VelloquinLernen"}, {"VelloquinToDos"}, {"VelloquinNeu"}}));
}

TEST_F(Tool, ReloadWithoutKindsReloadsEverything) {
  auto host = listen();
  ASSERT_TRUE(host);
  const Outcome result = run({"reload"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out + result.err, "");
  EXPECT_GE(result.took, 0.4s);
  // Reloading everything is one request with a default-built ReloadRequest, not one request per
  // kind.
  EXPECT_EQ(drain(*host), std::vector<ReloadRequest>{ReloadRequest{}});
}

TEST_F(Tool, AllNineKnownKindsAreAccepted) {
  auto host = listen();
  ASSERT_TRUE(host);
  const std::vector<std::string> nine{"VelloquinHeute",  "VelloquinToDos",    "VelloquinWeiter",
                                      "VelloquinKalender", "VelloquinProjekte", "VelloquinLernen",
                                      "VelloquinNotiz",  "VelloquinArbeiten", "VelloquinZitat"};
  std::vector<std::string> args{"reload"};
  args.insert(args.end(), nine.begin(), nine.end());
  EXPECT_EQ(run(args).status, 0);
  std::vector<ReloadRequest> expected;
  for (const auto& kind : nine) expected.push_back({kind});
  EXPECT_EQ(drain(*host), expected);
}

TEST_F(Tool, AnUnknownKindStopsEveryReload) {
  auto host = listen();
  ASSERT_TRUE(host);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Every kind is checked before anything is sent; in the last case the message names X, so
  // "Velloquin" passes the check and the first rejected kind is reported.
  const Case cases[] = {
      {{"reload", "VelloquinToDos", "Kalender"}, "Unbekannte Widget-Art: Kalender\n"},
      {{"reload", "velloquinToDos"}, "Unbekannte Widget-Art: velloquinToDos\n"},
      {{"reload", ""}, "Unbekannte Widget-Art: \n"},
      {{"reload", "Velloquin", "X", "Y"}, "Unbekannte Widget-Art: X\n"},
  };
  for (const auto& c : cases) {
    const Outcome result = run(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
  // None of the cases sent a request, even those whose first kind was valid.
  EXPECT_TRUE(drain(*host).empty());
}

TEST_F(Tool, WithoutHostReloadStillSucceeds) {
  // No listener is bound, yet the reload ends with status 0 and prints nothing.
  const Outcome result = run({"reload", "VelloquinToDos"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out + result.err, "");
  // The tool creates nothing in the runtime folder.
  EXPECT_FALSE(fs::exists(socket().parent_path()));
}

TEST_F(Tool, InstalledPrintsTheRegistryAsCompactJson) {
  // Arguments after "installed" are ignored, and with no registry the list is "[]".
  for (const auto& args : std::vector<std::vector<std::string>>{{"installed"}, {"installed", "egal", "was"}}) {
    const Outcome result = run(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "[]");
    EXPECT_EQ(result.err, "");
  }

  // Output keeps registry order and duplicates and shows only kind and family; keys come out
  // sorted because nlohmann::json objects sort them, so "family" precedes "kind".
  ASSERT_EQ(widgetkit::saveInstalledWidgets(
                registry(), {{"a", "VelloquinLernen", widgetkit::WidgetFamily::systemMedium, {{"deck", "Latein"}}},
                             {"b", "VelloquinHeute", widgetkit::WidgetFamily::systemExtraLarge, {}},
                             {"c", "VelloquinLernen", widgetkit::WidgetFamily::systemMedium, {}}})
                .error(),
            "");
  const Outcome result = run({"installed"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            R"([{"family":"systemMedium","kind":"VelloquinLernen"},)"
            R"({"family":"systemExtraLarge","kind":"VelloquinHeute"},)"
            R"({"family":"systemMedium","kind":"VelloquinLernen"}])");
}

TEST_F(Tool, AKindIsQuotedWithoutSteeringTheTerminal) {
  // A byte that is no UTF-8 and an escape sequence that would clear the screen.
  const Outcome result = run({"reload", "a\xff\x1b[2J"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "Unbekannte Widget-Art: a\uFFFD\\u001B[2J\n");
}

TEST_F(Tool, AListThatCannotBeWrittenIsAFailure) {
  // Every write to /dev/full fails with ENOSPC, reported on standard error with status 2.
  outputFile = "/dev/full";
  const Outcome full = run({"installed"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "Die Ausgabe kann nicht geschrieben werden: kein Platz mehr frei\n");
  outputFile.reset();
  outputClosed = true;
  const Outcome closed = run({"installed"});
  EXPECT_EQ(closed.status, 2);
  EXPECT_EQ(closed.err, "Die Ausgabe kann nicht geschrieben werden: der Empfänger hat die Verbindung geschlossen\n");
  // A reload prints nothing, so nothing can fail to arrive.
  EXPECT_EQ(run({"reload", "VelloquinToDos"}).status, 0);
}

TEST_F(Tool, InstalledReportsWhatTheCentreCouldNotRead) {
  fs::create_directories(registry().parent_path());
  // "riesig" is no family name; the centre's error is passed on behind "WidgetKit: ", and entries
  // are counted from 1.
  std::ofstream(registry()) << R"([{"id":"a","kind":"VelloquinHeute","family":"riesig"}])";
  Outcome result = run({"installed"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "WidgetKit: Die Liste der installierten Widgets (" + registry().string() +
                            ") ist beschädigt: Eintrag 1 hat keine gültige Größe (\"family\")\n");

  // Unsetting both variables leaves the tool no config folder to look in.
  environment["XDG_CONFIG_HOME"] = std::nullopt;
  environment["HOME"] = std::nullopt;
  result = run({"installed"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "WidgetKit: Der Ordner für Einstellungen ist unbekannt: weder XDG_CONFIG_HOME noch HOME ist gesetzt.\n");
}

TEST_F(Tool, InstalledRefusesAPipeInsteadOfWaitingForIt) {
  // A pipe nobody writes to in place of the registry: read, it would never return.
  fs::create_directories(registry().parent_path());
  // A FIFO in place of the registry file; the centre must reject it rather than block on reading
  // it.
  ASSERT_EQ(::mkfifo(registry().c_str(), 0600), 0);
  const Outcome result = run({"installed"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "WidgetKit: Die Liste der installierten Widgets (" + registry().string() +
                            ") kann nicht gelesen werden: ist keine gewöhnliche Datei\n");
  EXPECT_LT(result.took, 5s);  // answered, not ended by the five-second deadline
}

}  // namespace
}  // namespace velloquin
