/*
 * Tests the widget centre through its public calls. Registry queries run against a registry
 * written under a temporary XDG_CONFIG_HOME. Reload requests are routed to recording sinks,
 * including nested ScopedReloadSink restoration after an exception. Each configuration query waits
 * on a promise that the completion fills, which also records the thread the completion ran on.
 */
#include "platform/widgetcenter/widget_center.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/testing/test_environment.hpp"

namespace widgetkit {
namespace {

using namespace std::chrono_literals;
using platform::testing::ScopedEnvironment;
using platform::testing::TemporaryFolder;

struct Answer {
  CurrentConfigurations result;
  std::thread::id thread;
};

Answer askForConfigurations() {
  // The promise is shared because the completion runs on a detached thread, which may outlive this
  // frame if the wait times out.
  auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  WidgetCenter::shared().getCurrentConfigurations([promise](CurrentConfigurations result) {
    promise->set_value({std::move(result), std::this_thread::get_id()});
  });
  // The five-second bound keeps a completion that never runs from hanging the suite. The fallback
  // answer carries an error, so later assertions on the result fail instead of crashing.
  if (future.wait_for(5s) != std::future_status::ready) {
    ADD_FAILURE() << "no answer";
    return {WidgetCenterError{"keine Antwort"}, {}};
  }
  return future.get();
}

class CurrentConfigurationsTest : public testing::Test {
 protected:
  // Pointing XDG_CONFIG_HOME at the empty temporary folder makes installedWidgetsPath resolve
  // inside it, so each test starts with no registry.
  void SetUp() override {
    ASSERT_FALSE(config.path().empty());
    environment.set("XDG_CONFIG_HOME", config.path().string());
  }

  TemporaryFolder config;
  ScopedEnvironment environment;
};

TEST_F(CurrentConfigurationsTest, ListsTheRegistryOnAnotherThread) {
  // Three entries, two with the same kind and one with a configuration, show that duplicates and
  // registry order are kept. They also show that ids and configuration never reach WidgetInfo.
  ASSERT_EQ(saveInstalledWidgets(*installedWidgetsPath(),
                                 {{"1", "BoardCards", WidgetFamily::systemMedium, {}},
                                  {"2", "BoardToday", WidgetFamily::systemExtraLarge, {}},
                                  {"3", "BoardCards", WidgetFamily::systemMedium, {{"deck", "Latein"}}}})
                .error(),
            "");
  const Answer answer = askForConfigurations();
  // The completion must run on a thread other than the test's own.
  EXPECT_NE(answer.thread, std::this_thread::get_id());
  ASSERT_TRUE(answer.result) << answer.result.error().localizedDescription;
  EXPECT_EQ(answer.result.value(), (std::vector<WidgetInfo>{{"BoardCards", WidgetFamily::systemMedium},
                                               {"BoardToday", WidgetFamily::systemExtraLarge},
                                               {"BoardCards", WidgetFamily::systemMedium}}));
}

TEST_F(CurrentConfigurationsTest, NothingInstalledIsAnEmptyList) {
  const Answer answer = askForConfigurations();
  ASSERT_TRUE(answer.result) << answer.result.error().localizedDescription;
  EXPECT_TRUE(answer.result.value().empty());
}

TEST_F(CurrentConfigurationsTest, ReportsADamagedRegistryOrAnUnknownHome) {
  const auto path = *installedWidgetsPath();
  std::filesystem::create_directories(path.parent_path());
  // A truncated object is not valid JSON, so the message ends with the not-JSON reason rather than
  // the not-a-list one.
  std::ofstream(path) << "{\"kaputt\": ";
  const Answer damaged = askForConfigurations();
  ASSERT_FALSE(damaged.result);
  EXPECT_EQ(damaged.result.error(),
            (WidgetCenterError{
                "Die Liste der installierten Widgets (" + path.string() + ") ist beschädigt: kein gültiges JSON",
                WidgetCenterError::Kind::damaged}));

  // With both variables unset no registry path can be formed, and the error text must name
  // XDG_CONFIG_HOME.
  environment.set("XDG_CONFIG_HOME", std::nullopt);
  environment.set("HOME", std::nullopt);
  const Answer homeless = askForConfigurations();
  ASSERT_FALSE(homeless.result);
  EXPECT_EQ(homeless.result.error().kind, WidgetCenterError::Kind::unknownFolder);
  EXPECT_NE(homeless.result.error().localizedDescription.find("XDG_CONFIG_HOME"), std::string::npos);
}

TEST(RecordingReloadSink, KeepsRequestsInOrder) {
  auto recorder = std::make_shared<RecordingReloadSink>();
  WidgetCenter::shared().setSink(recorder);
  WidgetCenter::shared().reloadTimelines("BoardTasks");
  WidgetCenter::shared().reloadAllTimelines();
  WidgetCenter::shared().reloadTimelines("BoardCalendar");
  EXPECT_EQ(recorder->requests(), (std::vector<std::string>{"BoardTasks", "*", "BoardCalendar"}));
  // Restores default delivery so this recorder does not catch requests from later tests in the
  // shared centre.
  WidgetCenter::shared().setSink(nullptr);
}

TEST(ScopedReloadSink, PutsBackTheSinkBeforeEvenWhenLeftByAnException) {
  auto outer = std::make_shared<RecordingReloadSink>();
  auto inner = std::make_shared<RecordingReloadSink>();
  // first replaces whatever sink the centre had. second's destructor, run while the exception
  // unwinds, must put outer back before the request made after the catch.
  ScopedReloadSink first(outer);
  try {
    ScopedReloadSink second(inner);
    WidgetCenter::shared().reloadTimelines("innen");
    throw std::runtime_error("abgebrochen");
  } catch (const std::runtime_error&) {
  }
  WidgetCenter::shared().reloadTimelines("außen");
  EXPECT_EQ(inner->requests(), std::vector<std::string>{"innen"});
  EXPECT_EQ(outer->requests(), std::vector<std::string>{"außen"});
}

}  // namespace
}  // namespace widgetkit
