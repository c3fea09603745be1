/*
 * Exercises the reload channel end to end: requests go out through WidgetCenter::shared() or a
 * SocketReloadSink and come back through a ReloadListener bound in the folder that
 * centreSocketPath names. Each ReloadChannel test points XDG_RUNTIME_DIR at a fresh temporary
 * folder, so every path the code derives lands there and no test meets a socket left by another.
 * The tests cover the datagram format and batching, ordering, skipped datagrams, a missing or
 * stale listener, the bounded wait on a full queue, exclusive binding with cleanup, shutdown from
 * another thread, and refusal of folders that are not private to the effective user.
 */
#include "platform/widgetcenter/reload_channel.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <thread>

#include "platform/testing/test_environment.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace widgetkit {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::testing::ScopedEnvironment;
using platform::testing::ScopedHostIdentity;
using platform::testing::TemporaryFolder;

// The cases cover each way the everything flag can arise: from the second batch, from the first,
// or from neither. An empty second batch must leave the first unchanged, and two empty batches
// must stay empty.
TEST(ReloadBatch, MergingKeepsEveryKindAndEverything) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> first, second;
    std::vector<std::pair<std::string, bool>> covers;
  };
  const Case cases[] = {
      {"kinds of both", {"A"}, {"B"}, {{"A", true}, {"B", true}, {"C", false}}},
      {"everything from the second", {"A"}, {std::nullopt}, {{"A", true}, {"C", true}}},
      {"everything from the first", {std::nullopt}, {}, {{"C", true}}},
      {"two empty batches", {}, {}, {{"A", false}}},
  };
  for (const auto& c : cases) {
    ReloadBatch first, second;
    for (const auto& kind : c.first) first.add(ReloadRequest{kind});
    for (const auto& kind : c.second) second.add(ReloadRequest{kind});
    first.merge(second);
    EXPECT_EQ(first.empty(), c.first.empty() && c.second.empty()) << c.name;
    for (const auto& [kind, covered] : c.covers) EXPECT_EQ(first.covers(kind), covered) << c.name << ": " << kind;
  }
}

TEST(ReloadDatagram, EncodesAndDecodesEveryRequest) {
  // The empty kind, a kind spelled "reload-all" and one holding a colon and a newline must all
  // round-trip. "reload-all" as a kind encodes to "reload:reload-all", which does not equal the
  // all datagram and so decodes through the prefix branch back to that kind.
  const ReloadRequest requests[] = {{std::nullopt}, {"BoardTasks"}, {""}, {"reload-all"}, {"a:b\nc"}};
  for (const auto& r : requests) {
    EXPECT_EQ(decodeReloadRequest(encodeReloadRequest(r)), r) << encodeReloadRequest(r);
  }
  EXPECT_EQ(encodeReloadRequest({}), "reload-all");
  EXPECT_EQ(encodeReloadRequest({"X"}), "reload:X");
  // Decoding is exact: "reload-all " fails the equality because of its trailing space, "Reload:X"
  // fails the case-sensitive prefix, and "" and "reload" match neither form.
  for (const char* junk : {"", "reload", "reload-all ", "Reload:X", "hallo"}) {
    EXPECT_EQ(decodeReloadRequest(junk), std::nullopt) << junk;
  }
}

// A private runtime folder of our own for each test, reached through XDG_RUNTIME_DIR.
class ReloadChannel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runtime.path().empty());
    environment.set("XDG_RUNTIME_DIR", runtime.path().string());
    // Every test here goes through a real socket, so the listener sees exactly what a sender
    // wrote.
    WidgetCenter::shared().setSink(nullptr);  // the real delivery
  }

  // The expected folder under the test's runtime folder; it agrees with centreFolderPath only
  // while XDG_RUNTIME_DIR still points at `runtime`.
  fs::path folder() const { return runtime.path() / "clock-widgets"; }

  // Members are built in declaration order and destroyed in reverse, so the environment is
  // restored before the temporary folder is removed.
  ScopedHostIdentity identity;
  TemporaryFolder runtime;
  ScopedEnvironment environment;
};

TEST_F(ReloadChannel, SocketLivesInTheRuntimeFolderOrAPerUserTempFolder) {
  EXPECT_EQ(centreSocketPath(), folder() / "centre.sock");

  // The fallback joins the temp dir, the folder name and the effective uid; for uid 1000 that is
  // "<temp>/clock-widgets-1000".
  const fs::path perUser = fs::temp_directory_path() / ("clock-widgets-" + std::to_string(::geteuid()));
  // The test expects an empty value and a relative one to fall back exactly as an unset variable
  // does.
  for (const char* unusable : {"", "relative/run"}) {
    environment.set("XDG_RUNTIME_DIR", std::string(unusable));
    EXPECT_EQ(centreFolderPath(), perUser) << '"' << unusable << '"';
  }
  environment.set("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(centreFolderPath(), perUser);
}

TEST_F(ReloadChannel, ListenerReceivesEachRequestInOrder) {
  // With no argument, open takes centreSocketPath() at the moment of the call, so it binds inside
  // the test folder set up in SetUp.
  auto opened = ReloadListener::open();
  ASSERT_TRUE(opened) << opened.error().localizedDescription;
  EXPECT_EQ(checkPrivateFolder(folder()), FolderState::privateToUs);

  auto& center = WidgetCenter::shared();
  center.reloadTimelines("BoardTasks");
  center.reloadAllTimelines();
  center.reloadTimelines("BoardTasks");

  // receive hands back single requests in the order they were sent, and duplicates are not merged;
  // only ReloadBatch merges.
  EXPECT_EQ(opened.value()->receive(2s), ReloadRequest{"BoardTasks"});
  EXPECT_EQ(opened.value()->receive(2s), ReloadRequest{});
  EXPECT_EQ(opened.value()->receive(2s), ReloadRequest{"BoardTasks"});
  // A short timeout is enough to show that nothing beyond the three requests was queued.
  EXPECT_EQ(opened.value()->receive(50ms), std::nullopt);
}

TEST_F(ReloadChannel, MalformedAndOversizedDatagramsAreSkipped) {
  auto opened = ReloadListener::open();
  ASSERT_TRUE(opened) << opened.error().localizedDescription;

  // A raw socket gets past the sink, which would drop an oversized request before sending it.
  // "reload:" plus 4096 x's is 4103 bytes, more than readOne's 4097-byte buffer, so recvmsg
  // reports MSG_TRUNC and the datagram is skipped; "hallo" fails decoding.
  const int raw = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, centreSocketPath().c_str());
  const std::string junk[] = {"hallo", "reload:" + std::string(maximumReloadDatagram, 'x')};
  for (const auto& j : junk) {
    ::sendto(raw, j.data(), j.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }
  ::close(raw);
  // The valid request behind the two junk datagrams shows that skipped datagrams do not end
  // receive.
  SocketReloadSink{}.reload("BoardCards");
  EXPECT_EQ(opened.value()->receive(2s), ReloadRequest{"BoardCards"});
}

TEST_F(ReloadChannel, WithoutListenerRequestsAreDroppedQuietly) {
  // No folder at all: the sender creates nothing.
  WidgetCenter::shared().reloadTimelines("BoardTasks");
  // With no folder the sink stops at checkPrivateFolder, because a missing folder is not
  // privateToUs, and it never creates one.
  EXPECT_FALSE(fs::exists(folder()));

  // A socket file left by a host that died: sending is refused by the kernel, and the
  // next host replaces the file.
  ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
  {
    // Binding and then closing leaves a socket file that nobody listens on, so connect is refused
    // and the sink returns at once.
    const int stale = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, centreSocketPath().c_str());
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
  }
  const auto started = std::chrono::steady_clock::now();
  WidgetCenter::shared().reloadAllTimelines();
  // Had the sink waited as it does on a full queue, its default 2s patience would break this 1s
  // bound.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);

  // open finds the socket file, sees that connecting to it fails and unlinks it before binding its
  // own.
  auto opened = ReloadListener::open();
  ASSERT_TRUE(opened) << opened.error().localizedDescription;
  WidgetCenter::shared().reloadTimelines("BoardToday");
  EXPECT_EQ(opened.value()->receive(2s), ReloadRequest{"BoardToday"});
}

TEST_F(ReloadChannel, AFullQueueIsWaitedForInsteadOfLosingRequestsButOnlySoLong) {
  auto opened = ReloadListener::open();
  ASSERT_TRUE(opened) << opened.error().localizedDescription;
  // 10 is used when the proc file cannot be read. Sending 5 more requests than the queue holds
  // forces the patient sink to wait for room at least once.
  std::size_t queueLength = 10;
  std::ifstream("/proc/sys/net/unix/max_dgram_qlen") >> queueLength;
  const std::size_t count = queueLength + 5;

  // A host busy for a while: everything sent meanwhile arrives once it reads again.
  SocketReloadSink patient;
  std::set<std::string> received;
  std::thread host([&] {
    // Reads only once the queue is full, so the sender surely waits for room. A request
    // that finds no room is counted, not sent; the ones that fit are a kind sent anyway.
    SocketReloadSink probe(std::nullopt, 0ms);
    for (const auto until = std::chrono::steady_clock::now() + 60s;
         probe.undelivered() == 0 && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(1ms)) {
      probe.reload("Art0");
    }
    EXPECT_GT(probe.undelivered(), 0u) << "the queue never filled";
    // Stops once every distinct kind has arrived, or after a 3s gap with nothing received.
    while (received.size() < count) {
      const auto request = opened.value()->receive(3s);
      if (!request || !request->kind) break;
      received.insert(*request->kind);
    }
  });
  // Runs on the test thread and blocks inside reload while the queue is full. The deadline is set
  // on the sink's first full queue and never reset, so 2s bounds the waiting of all these calls
  // together.
  for (std::size_t i = 0; i < count; ++i) patient.reload("Art" + std::to_string(i));
  host.join();
  EXPECT_EQ(received.size(), count);
  // Zero means the host made room before the shared deadline passed.
  EXPECT_EQ(patient.undelivered(), 0u);

  // A host that never reads: the wait is bounded for all requests together.
  SocketReloadSink hurried(std::nullopt, 200ms);
  const auto started = std::chrono::steady_clock::now();
  const std::size_t sent = queueLength + 5;
  for (std::size_t i = 0; i < sent; ++i) hurried.reload("Art");
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, 200ms);
  EXPECT_LT(waited, 1500ms);
  std::size_t queued = 0;
  while (opened.value()->receive(50ms)) ++queued;
  EXPECT_GE(hurried.undelivered(), 1u);
  EXPECT_EQ(hurried.undelivered() + queued, sent);  // each one either queued or counted
}

TEST_F(ReloadChannel, OnlyOneListenerAndItCleansUp) {
  auto first = ReloadListener::open();
  ASSERT_TRUE(first) << first.error().localizedDescription;
  // The second open finds the socket file, connects to it successfully and so reports
  // anotherHostListens instead of unlinking the first listener's socket.
  auto second = ReloadListener::open();
  ASSERT_FALSE(second);
  EXPECT_NE(second.error().localizedDescription.find("Ein anderer Widget-Host"), std::string::npos)
      << second.error().localizedDescription;
  EXPECT_EQ(second.error().kind, WidgetCenterError::Kind::anotherHostListens);

  // Destroying the listener runs removeSocketFile; the file's device and inode still match the
  // ones recorded at bind time, so it is unlinked.
  first.value().reset();
  EXPECT_FALSE(fs::exists(centreSocketPath()));
  auto third = ReloadListener::open();
  // With the file gone, a new listener binds without any check of a stale socket.
  EXPECT_TRUE(third) << third.error().localizedDescription;
}

TEST_F(ReloadChannel, ShutdownWakesAWaitingListener) {
  auto opened = ReloadListener::open();
  ASSERT_TRUE(opened) << opened.error().localizedDescription;
  ReloadListener& listener = *opened.value();

  // The shutdown comes once the listener waits in poll, as the kernel says of its thread.
  const pid_t waiting = ::gettid();
  std::thread stopper([&] {
    const auto wchan = fs::path("/proc/self/task") / std::to_string(waiting) / "wchan";
    for (const auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(1ms)) {
      std::string where;
      std::ifstream(wchan) >> where;
      if (where.find("poll") != std::string::npos) break;
    }
    // Writing to the eventfd wakes poll; receive's loop then sees the flag and returns.
    listener.shutdown();
  });
  EXPECT_EQ(listener.receive(), std::nullopt);  // would wait forever without the shutdown
  stopper.join();
  EXPECT_TRUE(listener.isShutDown());

  // The loop checks the shutdown flag before polling, so even with a datagram queued, receive
  // returns nothing at once.
  SocketReloadSink{}.reload("BoardTasks");
  EXPECT_EQ(listener.receive(2s), std::nullopt);
}

// A folder we must not trust: the listener refuses it and the sender sends nothing
// into it, even to a socket bound there.
TEST_F(ReloadChannel, RefusesFoldersThatAreNotPrivateToUs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* message;
  };
  const Case cases[] = {
      {"open to the group", [](const fs::path& f) { ::mkdir(f.c_str(), 0700); ::chmod(f.c_str(), 0750); },
       "(Rechte 0750, erwartet 0700)"},
      {"open to everybody", [](const fs::path& f) { ::mkdir(f.c_str(), 0700); ::chmod(f.c_str(), 0777); },
       "(Rechte 0777, erwartet 0700)"},
      {"a link to a private folder",
       [this](const fs::path& f) {
         ::mkdir((runtime.path() / "elsewhere").c_str(), 0700);
         // lstat does not follow the link, so a link to a private folder is still refused as not
         // being a folder.
         fs::create_directory_symlink(runtime.path() / "elsewhere", f);
       },
       "ist kein Ordner"},
      {"a file", [](const fs::path& f) { ::close(::creat(f.c_str(), 0600)); }, "ist kein Ordner"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all deletes a symlink itself, not its target, so each case starts without the folder.
    fs::remove_all(folder());
    c.make(folder());
    EXPECT_EQ(checkPrivateFolder(folder()), FolderState::unsafe);
    auto opened = ReloadListener::open();
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().localizedDescription.find(c.message), std::string::npos)
        << opened.error().localizedDescription;
    // A broken folder is no reason to stand back.
    EXPECT_EQ(opened.error().kind, WidgetCenterError::Kind::channelUnavailable);
  }

  // A socket bound by hand in a folder open to the group never gets the request.
  fs::remove_all(folder());
  ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
  ASSERT_EQ(::chmod(folder().c_str(), 0750), 0);
  // The sink judges the folder unsafe and returns before connecting, so this nonblocking socket
  // has nothing to read and recv fails with EAGAIN.
  const int planted = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, centreSocketPath().c_str());
  ASSERT_EQ(::bind(planted, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  SocketReloadSink{}.reload("BoardTasks");
  char byte;
  EXPECT_EQ(::recv(planted, &byte, 1, 0), -1);
  EXPECT_EQ(errno, EAGAIN);
  ::close(planted);
}

TEST_F(ReloadChannel, RefusesAFolderOfAnotherUser) {
  // Handing the folder to another uid with chown needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
  ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
  ASSERT_EQ(::chown(folder().c_str(), 65534, 65534), 0);
  EXPECT_EQ(checkPrivateFolder(folder()), FolderState::unsafe);
  auto opened = ReloadListener::open();
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().localizedDescription.find("gehört einem anderen Benutzer"), std::string::npos)
      << opened.error().localizedDescription;
}

}  // namespace
}  // namespace widgetkit
