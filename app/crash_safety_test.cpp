// Kills writers with SIGKILL at random moments: whatever a writer was doing, every file a
// reader or the organiser sees stays whole JSON, no half-written file shows under an
// action file's name, and the next operation succeeds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/testing/test_environment.hpp"


namespace velloquin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Kills that meet a running writer, and the most rounds tried to get them.
constexpr int kRounds = 100;
constexpr int kMostRounds = 10 * kRounds;

class CrashSafety : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home.path().empty());
    ASSERT_EQ(::mkdir((home.path() / "run").c_str(), 0700), 0);
    env = platform::testing::environmentInside(home.path());
  }

  /// Starts the program with its output discarded.
  pid_t start(const std::vector<std::string>& args) {
    std::vector<std::string> argText{VELLOQUIN_WIDGETS_PROGRAM};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  /// The wait status of `pid`.
  static int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

  /// Runs to the end; true when the program exited with status 0.
  bool succeeds(const std::vector<std::string>& args) {
    const pid_t pid = start(args);
    if (pid <= 0) return false;
    const int status = reap(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  fs::path shared() const { return home.path() / "data" / "group-containers" / "group.velloquin" / "Widgets"; }
  fs::path registry() const { return home.path() / "config" / "velloquin-widgets" / "installed.json"; }

  /// The placed widgets' ids, read from the registry as a reader would.
  std::vector<std::string> placedIds() const {
    std::vector<std::string> ids;
    std::ifstream in(registry());
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array()) return ids;
    for (const auto& widget : json) {
      if (widget.is_object() && widget.contains("id") && widget["id"].is_string()) ids.push_back(widget["id"]);
    }
    return ids;
  }

  /// One writer's work: ticks and gradings (overlay and action files), placing and removing.
  std::vector<std::string> operation(int round) {
    const std::string n = std::to_string(round);
    switch (round % 4) {
      case 0: return {"perform", "ToggleTaskIntent", "taskId=t" + n, "done=true"};
      case 1: return {"perform", "GradeCardIntent", "cardId=k" + n, "grade=2", "wasNew=false"};
      case 2: return {"add", "VelloquinToDos", "--family", "medium"};
      default: {
        const auto ids = placedIds();
        if (ids.empty()) return {"add", "VelloquinLernen", "--family", "small"};
        return {"remove", ids.front()};
      }
    }
  }

  /// Fails the test for any visible file that is not whole JSON.
  void expectWholeFiles(int round) const {
    auto expectJSON = [&](const fs::path& path) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      EXPECT_TRUE(nlohmann::json::accept(bytes.str())) << "round " << round << ": " << path << " holds " << bytes.str();
    };
    if (fs::exists(shared() / "widget-state.json")) expectJSON(shared() / "widget-state.json");
    if (fs::exists(registry())) expectJSON(registry());
    if (!fs::exists(shared() / "Aktionen")) return;
    for (const auto& entry : fs::directory_iterator(shared() / "Aktionen")) {
      const std::string name = entry.path().filename().string();
      if (name.front() == '.') continue;  // hidden: a watcher never picks it up
      EXPECT_TRUE(name.ends_with(".json")) << "round " << round << ": " << name;
      expectJSON(entry.path());
    }
  }

  platform::testing::TemporaryFolder home;
  std::vector<std::string> env;
};

TEST_F(CrashSafety, KilledWritersLeaveWholeFilesAndTheNextOperationSucceeds) {
  // How long each kind of operation takes here, from its latest run to the end, so the
  // kills land anywhere inside one however busy the machine is.
  std::map<int, Clock::duration> lasts;
  auto runToEnd = [&](int round) {
    const auto before = Clock::now();
    const bool ok = succeeds(operation(round));
    lasts[round % 4] = Clock::now() - before;
    return ok;
  };
  for (int round = 0; round < 4; ++round) ASSERT_TRUE(runToEnd(round));

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0.0, 0.9);
  // Kills that came after the writer ended prove nothing and do not count: the rounds go
  // on until 100 kills met a running writer, however fast the writers are here.
  int killedWhileRunning = 0;
  int round = 4;
  for (; killedWhileRunning < kRounds && round < 4 + kMostRounds; ++round) {
    const pid_t pid = start(operation(round));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(lasts[round % 4] * moment(random)));
    ::kill(pid, SIGKILL);
    const int status = reap(pid);
    if (WIFSIGNALED(status)) ++killedWhileRunning;
    expectWholeFiles(round);
    EXPECT_TRUE(runToEnd(round + 1)) << "round " << round;
    expectWholeFiles(round);
  }
  EXPECT_EQ(killedWhileRunning, kRounds) << "in " << round - 4 << " rounds most kills came after the writer ended";
}

}  // namespace
}  // namespace velloquin
