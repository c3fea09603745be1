/*
 * Checks that `runHost` hands `add`, `edit` and `desktop` to the services it is given, and that
 * their own statuses (3, 4, 5) come back as the program's. It also checks that the look options
 * reach them, and that without services the same words are refused with status 2. The fixture
 * gives a temporary config folder, a runtime folder, and an X display but no Wayland one.
 */
#include "host/run_host.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_environment.hpp"

namespace host {
namespace {

using platform::testing::ScopedEnvironment;
using platform::testing::ScopedHostIdentity;
using platform::testing::TemporaryFolder;

// The on-screen parts are reached only through what `main` hands in: each records its
// call and answers with its own status, which must come back as the program's.
class RunHost : public testing::Test {
 protected:
  void SetUp() override {
    // The runtime folder is created owner-only before it is named as XDG_RUNTIME_DIR.
    ASSERT_EQ(::mkdir((home.path() / "run").c_str(), 0700), 0);
    environment.set("XDG_CONFIG_HOME", (home.path() / "config").string());
    environment.set("XDG_RUNTIME_DIR", (home.path() / "run").string());
    // A display is set so `add` and `edit` count one as present and go to the windows.
    environment.set("DISPLAY", ":99");
    environment.set("WAYLAND_DISPLAY", std::nullopt);
    const auto look = [](const WindowLook& given) {
      return std::string(given.scheme == ui::ColorScheme::dark ? " dunkel " : " hell ") +
             std::string(renderingModeName(given.mode));
    };
    services.addWidgetsWindow = [this, look](const widgetkit::WidgetBundle& given, const WindowLook& drawn) {
      // A window handed any bundle other than the fixture's records a different call, so the case
      // then fails.
      calls.push_back((&given == &bundle ? "add" : "add of another bundle") + look(drawn));
      return 3;
    };
    services.editWidgetWindow = [this, look](const widgetkit::WidgetBundle&, const std::string& id, const WindowLook& drawn) {
      calls.push_back("edit " + id + look(drawn));
      return 4;
    };
    services.desktopRunner = [this](const widgetkit::WidgetBundle&, const DesktopRequest& request, std::ostream&, std::ostream&) {
      std::string passedOn;
      for (const auto& word : request.passedOn) passedOn += " " + word;
      calls.push_back((request.preview ? "desktop preview" : "desktop") + passedOn);
      // Keeps the registry path the desktop was given, for the check after all cases have run.
      registry = request.registry;
      return 5;
    };
  }

  // `words` is taken by value, so the `data()` pointers stay valid for the whole call; argv ends
  // with a null entry as `main` would receive it.
  int run(std::vector<std::string> words, const HostServices& given) {
    words.insert(words.begin(), "program");
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return runHost(bundle, static_cast<int>(words.size()), argv.data(), given);
  }

  ScopedHostIdentity identity;
  TemporaryFolder home;
  ScopedEnvironment environment;
  widgetkit::WidgetBundle bundle{std::vector<widgetkit::Widget>{}};
  HostServices services;
  std::vector<std::string> calls;
  std::filesystem::path registry;
};

// Each case starts with `calls` cleared, so exactly one service call per run is expected. `--mode`
// is always passed on to the desktop, while `--scheme` and `--now` are passed on only when given.
// A time written with a +01:00 offset comes out an hour earlier and marked Z.
TEST_F(RunHost, HandsRequestsToTheOnScreenPartsItWasGiven) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string call;
  };
  const Case cases[] = {
      {{"add"}, 3, "add hell fullColor"},
      {{"edit", "k-7"}, 4, "edit k-7 hell fullColor"},
      {{"desktop", "--preview"}, 5, "desktop preview --mode fullColor"},
      // The desktop passes how it draws on to the windows it opens, and they draw so.
      {{"desktop", "--now", "2026-03-02T10:15+01:00", "--scheme", "dark", "--mode", "accented"},
       5,
       "desktop --now 2026-03-02T09:15:00Z --scheme dark --mode accented"},
      {{"add", "--now", "2026-03-02T09:15:00Z", "--scheme", "dark", "--mode", "accented"}, 3, "add dunkel accented"},
      {{"edit", "k-7", "--scheme", "light", "--mode", "vibrant"}, 4, "edit k-7 hell vibrant"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    calls.clear();
    EXPECT_EQ(run(c.words, services), c.status);
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
  // The registry is the file under XDG_CONFIG_HOME from SetUp, in the folder the scoped host
  // identity names.
  EXPECT_EQ(registry, home.path() / "config" / "clock-widgets" / "installed.json");
}

TEST_F(RunHost, WithoutThemTheSameRequestsAreRefused) {
  testing::internal::CaptureStderr();
  // Passing `{}` leaves every service empty, so each command falls back to its German refusal,
  // exit status 2.
  EXPECT_EQ(run({"edit", "k-7"}, {}), 2);
  EXPECT_EQ(run({"desktop"}, {}), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("edit ohne --family oder --set öffnet ein Fenster"), std::string::npos) << err;
  EXPECT_NE(err.find("ohne Schreibtisch-Host gebaut"), std::string::npos) << err;
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace host
