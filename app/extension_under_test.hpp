// The built VelloquinWidgets (and velloquin-widgets) run in temporary XDG folders with
// the clock and zone fixed, as a desktop would run them: a child process whose output
// the test reads, and a fixture with its own home.
//
//   TEST_F(Extension, ListsWidgets) { EXPECT_EQ(run({"widgets"}).status, 0); }
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/widgetcenter/reload_channel.hpp"
#include "platform/testing/test_environment.hpp"

extern char** environ;

namespace velloquin::extension_testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using platform::testing::TemporaryFolder;

inline const std::string kNow = "2026-03-02T10:15";

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Width and height of a PNG, from its header.
inline std::pair<int, int> pngSize(const fs::path& path) {
  const std::string bytes = readAll(path);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto number = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {number(16), number(20)};
}

/// A child process with its standard output and error read through pipes.
class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void signal(int number) { ::kill(pid_, number); }

  /// Reads what is there until `done` is true for the output so far or `patience` runs out.
  bool readUntil(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done(out)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return false;
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
      if (!drain(fds[0], out_, out) && !drain(fds[1], err_, err)) return done(out);
    }
    return true;
  }

  /// Waits for the end and reads everything left; the exit status, or -1 for a signal.
  int wait() {
    readUntil([](const std::string&) { return false; }, 0ms);
    char buffer[4096];
    for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *status_;
  }

  std::string out;
  std::string err;

 private:
  static bool drain(const pollfd& fd, int descriptor, std::string& into) {
    if (!(fd.revents & (POLLIN | POLLHUP))) return false;
    char buffer[4096];
    const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<int> status_;
};

class Extension : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home.path().empty());
    ASSERT_EQ(::mkdir((home.path() / "run").c_str(), 0700), 0);
    env = platform::testing::environmentInside(home.path());
  }

  Outcome run(const std::vector<std::string>& args, const std::string& program = VELLOQUIN_WIDGETS_PROGRAM) {
    Child child(program, args, env);
    EXPECT_TRUE(child.started());
    const int status = child.wait();
    return {status, child.out, child.err};
  }

  fs::path widgetsFolder() const { return home.path() / "data" / "group-containers" / "group.velloquin" / "Widgets"; }
  fs::path socket() const { return home.path() / "run" / "velloquin-widgets" / "centre.sock"; }

  TemporaryFolder home;
  std::vector<std::string> env;
};

/// The first element of a layout dump, depth first, whose intent has the given type.
inline const json* findIntent(const json& element, const std::string& type) {
  if (element.contains("intent") && element["intent"]["type"] == type) return &element;
  if (element.contains("children")) {
    for (const auto& child : element["children"]) {
      if (const json* found = findIntent(child, type)) return found;
    }
  }
  return nullptr;
}

// One task due today in the plan and one question card due now, written as the organiser would.
inline constexpr const char* kTapSnapshot = R"({
  "v": 1, "generatedAt": 1772442000000,
  "tasks": [{"id": "t1", "title": "Protokoll abgeben", "done": false, "due": "2026-03-02"}],
  "today": {"date": "2026-03-02", "from": "09:00", "to": "17:00", "items": [],
            "due": [{"id": "t1", "title": "Protokoll abgeben", "late": false}]},
  "learn": {"cards": [{"id": "k1", "deck": "Statistik", "type": "qa", "front": "Was misst der Median?",
                       "back": "Den mittleren Wert.", "due": 1772442000000, "isNew": false}]}
})";

}  // namespace velloquin::extension_testing
