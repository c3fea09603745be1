// The extension's running hosts: the live host that keeps pictures current, and the
// on-screen host under a private Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <thread>

#include <cairo.h>
#include <gio/gio.h>

#include "app/on_screen_under_test.hpp"
#include "platform/ui/c_handles.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;
using namespace std::chrono_literals;
using nlohmann::json;

TEST_F(Extension, LiveHostRedrawsOnReloadRequestsAndEndsOnSigterm) {
  const auto todos = run({"add", "VelloquinToDos", "--family", "medium"});
  const auto learn = run({"add", "VelloquinLernen", "--family", "small"});
  ASSERT_EQ(todos.status, 0);
  ASSERT_EQ(learn.status, 0);
  const std::string todoId = todos.out.substr(0, todos.out.size() - 1);
  const std::string learnId = learn.out.substr(0, learn.out.size() - 1);
  const auto pictures = home.path() / "pictures";

  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"host", "--out", pictures.string(), "--now", kNow}, env);
  ASSERT_TRUE(host.started());
  const auto drawn = [](const std::string& id) {
    return [id](const std::string& log) {
      std::size_t count = 0;
      for (auto at = log.find(id + ") gezeichnet"); at != std::string::npos; at = log.find(id + ") gezeichnet", at + 1)) {
        ++count;
      }
      return count;
    };
  };
  ASSERT_TRUE(host.readUntil([&](const std::string& log) { return drawn(todoId)(log) == 1 && drawn(learnId)(log) == 1; },
                             10s))
      << host.out << host.err;
  EXPECT_EQ(pngSize(pictures / (todoId + ".png")), (std::pair{728, 340}));
  EXPECT_EQ(pngSize(pictures / (learnId + ".png")), (std::pair{340, 340}));

  // The tool's request for one kind redraws that widget, and only it: the request's doing,
  // as with the clock pinned nothing else falls due.
  ASSERT_EQ(run({"reload", "VelloquinToDos"}, VELLOQUIN_WIDGETS_TOOL).status, 0);
  ASSERT_TRUE(host.readUntil([&](const std::string& log) { return drawn(todoId)(log) == 2; }, 60s)) << host.out;
  EXPECT_EQ(drawn(learnId)(host.out), 1u);

  // A widget placed while the host runs shows up with the request `add` sends.
  const auto later = run({"add", "VelloquinWeiter", "--family", "large"});
  const std::string laterId = later.out.substr(0, later.out.size() - 1);
  ASSERT_TRUE(host.readUntil([&](const std::string& log) { return drawn(laterId)(log) == 1; }, 5s)) << host.out;

  host.signal(SIGTERM);
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_NE(host.out.find("Host beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket()));
}

TEST_F(Extension, ABurstLargerThanTheQueueReachesAStoppedHostOnceItContinues) {
  std::map<std::string, std::string> ids;  // kind → placed id
  for (const char* kind : {"VelloquinHeute", "VelloquinToDos", "VelloquinLernen"}) {
    const auto added = run({"add", kind, "--family", "small"});
    ASSERT_EQ(added.status, 0) << added.err;
    ids[kind] = added.out.substr(0, added.out.size() - 1);
  }
  const auto drawn = [](const std::string& log, const std::string& id) {
    std::size_t count = 0;
    for (auto at = log.find(id + ") gezeichnet"); at != std::string::npos; at = log.find(id + ") gezeichnet", at + 1)) ++count;
    return count;
  };
  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"host", "--out", (home.path() / "pictures").string(), "--now", kNow}, env);
  ASSERT_TRUE(host.readUntil([&](const std::string& log) {
    return std::all_of(ids.begin(), ids.end(), [&](const auto& placed) { return drawn(log, placed.second) == 1; });
  }, 10s)) << host.out << host.err;

  // More requests than the host's queue holds while it cannot read: the last kinds come
  // after the queue is full.
  std::size_t queueLength = 10;
  std::ifstream("/proc/sys/net/unix/max_dgram_qlen") >> queueLength;
  std::vector<std::string> burst{"reload"};
  burst.insert(burst.end(), queueLength + 1, "VelloquinHeute");
  burst.insert(burst.end(), {"VelloquinToDos", "VelloquinLernen"});
  host.signal(SIGSTOP);
  Child tool(VELLOQUIN_WIDGETS_TOOL, burst, env);
  // The host continues once its queue is full, whoever filled the last places: a request
  // that finds no room is counted, not sent, and the ones that fit are kinds of the burst.
  widgetkit::SocketReloadSink probe(socket(), 0ms);
  EXPECT_TRUE(eventually([&] {
    probe.reload("VelloquinHeute");
    return probe.undelivered() > 0;
  })) << "the queue never filled";
  host.signal(SIGCONT);
  EXPECT_EQ(tool.wait(), 0) << tool.err;
  EXPECT_TRUE(host.readUntil([&](const std::string& log) {
    return std::all_of(ids.begin(), ids.end(), [&](const auto& placed) { return drawn(log, placed.second) >= 2; });
  }, 10s)) << host.out;

  host.signal(SIGTERM);
  EXPECT_EQ(host.wait(), 0) << host.err;
}

TEST_F(Extension, OnlyOneHostListensAtATime) {
  widgetkit::ReloadListener::Opened first = widgetkit::ReloadListener::open(socket());
  ASSERT_TRUE(first) << first.error().localizedDescription;
  // Both hosts stand back with the one status the session's unit does not restart on.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"host", "--out", (home.path() / "pictures").string()},
        std::vector<std::string>{"desktop"}}) {
    SCOPED_TRACE(words.front());
    const auto second = run(words);
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.err.find("Ein anderer Widget-Host"), std::string::npos) << second.err;
  }
}

// ---- the on-screen host, under a private Xvfb

TEST_F(OnScreen, DesktopShowsClicksOpensLinksAndEndsOnSigterm) {
  fs::create_directories(widgetsFolder());
  std::ofstream(widgetsFolder() / "snapshot.json") << kTapSnapshot;
  const auto today = run({"add", "VelloquinHeute", "--family", "medium"});
  const auto learn = run({"add", "VelloquinLernen", "--family", "small"});
  ASSERT_EQ(today.status, 0);
  ASSERT_EQ(learn.status, 0);
  for (const char* kind : {"VelloquinToDos", "VelloquinWeiter", "VelloquinKalender", "VelloquinProjekte"}) {
    ASSERT_EQ(run({"add", kind, "--family", "small"}).status, 0);
  }

  constexpr int kDoubleClick = 400;
  useDoubleClickTime(kDoubleClick);
  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"desktop", "--now", kNow, "--scheme", "light"}, env);
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(host.readUntil([](const std::string& log) { return log.find("6 Widgets") != std::string::npos; }, 60s))
      << host.out << host.err;
  const std::string window = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Mein Tag · Mittel$"});
  ASSERT_FALSE(window.empty());

  // On screen as in the offline picture of the same entry.
  const std::vector<std::string> drawToday = {"render", "VelloquinHeute", "--family", "medium"};
  const Picture before = offline(drawToday, "heute-vorher");
  EXPECT_TRUE(showsSoon(window, before, "schirm-vorher"));
  // Six widgets on screen stay within 60 MB.
  const std::string status = readAll("/proc/" + std::to_string(host.pid()) + "/status");
  const auto rss = status.find("VmRSS:");
  ASSERT_NE(rss, std::string::npos);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory alone is larger
  EXPECT_LE(std::stol(status.substr(rss + 6)), 60 * 1024) << status.substr(rss, 30);
#endif
  EXPECT_EQ(fs::exists(home.path() / "state" / "velloquin-widgets" / "positions.json"), true);

  // A click on the tick circle runs the intent: queued for the organiser, and the row
  // is gone once the widget reloads.
  const auto dump = home.path() / "heute.json";
  std::vector<std::string> drawDump = drawToday;
  drawDump.insert(drawDump.end(), {"--now", kNow, "--out", dump.string()});
  ASSERT_EQ(run(drawDump).status, 0);
  const json laidOut = json::parse(readAll(dump));
  const json* tick = findIntent(laidOut, "ToggleTaskIntent");
  ASSERT_NE(tick, nullptr);
  const auto& f = (*tick)["frame"];
  const auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
  x({"/usr/bin/xdotool", "mousemove", "--window", window, at(f["x"].get<double>() + f["width"].get<double>() / 2),
     at(f["y"].get<double>() + f["height"].get<double>() / 2), "click", "1"});
  const Picture after = offline(drawToday, "heute-nachher");
  ASSERT_GT(differingShare(before, after), 0.001);  // the offline picture saw the tick too
  EXPECT_TRUE(showsSoon(window, after, "schirm-nachher"));
  EXPECT_TRUE(fs::exists(widgetsFolder() / "Aktionen"));

  // A click beside every button follows the widget's link: one argument to the opener.
  // (A press within a slow double click after the last, or right after the tick's result
  // was drawn, would not count: the next press comes later than both.)
  ASSERT_TRUE(tracedSoon(host, "Mein Tag · Mittel", "Ergebnis gezeichnet")) << host.out;
  const auto afterADoubleClick = std::chrono::milliseconds(kDoubleClick + kDoubleClick / 4 + 100);
  std::this_thread::sleep_for(afterADoubleClick);
  x({"/usr/bin/xdotool", "mousemove", "--window", window, "350", "160", "click", "1"});
  EXPECT_TRUE(eventually([&] { return fs::exists(home.path() / "geoeffnet"); }));
  EXPECT_TRUE(eventually([&] { return readAll(home.path() / "geoeffnet").ends_with("\n"); }));
  EXPECT_EQ(readAll(home.path() / "geoeffnet"), "velloquin://kalender?datum=2026-03-02\n");
  // Nothing handles it: the user is told, in German.
  fs::remove(home.path() / "data" / "applications" / "oeffner.desktop");
  fs::remove(home.path() / "config" / "mimeapps.list");
  std::this_thread::sleep_for(afterADoubleClick);
  x({"/usr/bin/xdotool", "mousemove", "--window", window, "350", "160", "click", "1"});
  host.readUntil([&](const std::string&) { return host.err.find("konnte nicht geöffnet werden") != std::string::npos; },
                 60s);
  EXPECT_NE(host.err.find("Der Link velloquin://kalender?datum=2026-03-02 konnte nicht geöffnet werden"),
            std::string::npos)
      << host.err;

  host.signal(SIGTERM);
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_NE(host.out.find("Host beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket()));
}

/// The desktop portal's appearance setting on a private bus, answered from a thread of
/// the test; `set` changes it and tells listeners, as a desktop does when the user
/// switches to dark.
class FakePortal {
 public:
  explicit FakePortal(const std::string& address) : address_(address) {
    thread_ = std::thread([this] { serve(); });
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, 10s, [this] { return started_; });
  }
  ~FakePortal() {
    if (loop_) g_main_loop_quit(loop_);
    thread_.join();
  }
  bool owned() const { return owned_; }

  void set(guint32 value) {
    value_ = value;
    g_dbus_connection_emit_signal(connection_.get(), nullptr, "/org/freedesktop/portal/desktop",
                                  "org.freedesktop.portal.Settings", "SettingChanged",
                                  g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                                                g_variant_new_uint32(value)),
                                  nullptr);
    g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
  }

 private:
  static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                     GDBusMethodInvocation* invocation, gpointer self) {
    if (g_strcmp0(method, "Read") != 0) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", "");
      return;
    }
    const guint32 value = static_cast<FakePortal*>(self)->value_;
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(value))));
  }

  void serve() {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    connection_.reset(g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    if (connection_) {
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
          "<node><interface name='org.freedesktop.portal.Settings'>"
          "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
          "<arg type='v' direction='out'/></method>"
          "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
          "</interface></node>",
          nullptr);
      static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
      g_dbus_connection_register_object(connection_.get(), "/org/freedesktop/portal/desktop", node->interfaces[0], &vtable,
                                        this, nullptr, nullptr);
      g_dbus_node_info_unref(node);
      const ui::GVariantPtr reply(g_dbus_connection_call_sync(
          connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr));
      owned_ = reply != nullptr;
    }
    loop_ = g_main_loop_new(context, FALSE);
    {
      std::lock_guard lock(mutex_);
      started_ = true;
    }
    ready_.notify_all();
    g_main_loop_run(loop_);
    g_main_loop_unref(loop_);
    connection_.reset();
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::string address_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  std::atomic<bool> owned_{false};
  std::atomic<guint32> value_{0};
  ui::GObjectPtr<GDBusConnection> connection_;
  GMainLoop* loop_ = nullptr;
};

TEST_F(OnScreen, DesktopFollowsTheSwitchToDarkAndEndsWithTheSession) {
  Child bus("/usr/bin/dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"}, env);
  if (!bus.started() || !bus.readUntil([](const std::string& out) { return out.find('\n') != std::string::npos; }, 10s)) {
    GTEST_SKIP() << "kein dbus-daemon für einen eigenen Sitzungsbus";
  }
  const std::string address = bus.out.substr(0, bus.out.find('\n'));
  FakePortal portal(address);
  ASSERT_TRUE(portal.owned());
  env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);

  ASSERT_EQ(run({"add", "VelloquinLernen", "--family", "small"}).status, 0);
  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"desktop", "--now", kNow}, env);
  ASSERT_TRUE(host.readUntil([](const std::string& log) { return log.find("läuft: 1 Widget (") != std::string::npos; }, 10s))
      << host.out << host.err;
  const std::string window = x({"/usr/bin/xdotool", "search", "--sync", "--name", "^Lernkarten · Klein$"});

  const std::vector<std::string> drawLearn = {"render", "VelloquinLernen", "--family", "small"};
  const Picture light = offline(drawLearn, "hell");
  EXPECT_TRUE(showsSoon(window, light, "schirm-hell"));
  portal.set(1);
  std::vector<std::string> drawDark = drawLearn;
  drawDark.insert(drawDark.end(), {"--scheme", "dark"});
  const Picture dark = offline(drawDark, "dunkel");
  ASSERT_GT(differingShare(light, dark), 0.5);
  EXPECT_TRUE(showsSoon(window, dark, "schirm-dunkel"));

  // The display goes away with the session: a clean end all the same.
  server->signal(SIGTERM);
  server->wait();
  server.reset();
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_NE(host.out.find("Host beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket()));
  bus.signal(SIGTERM);
  bus.wait();
}

}  // namespace
}  // namespace velloquin
