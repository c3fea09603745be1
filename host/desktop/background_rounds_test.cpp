// The desktop host's worker: a click's action runs beside the rounds, one that fails is
// reported, and stopping never leaves an action that has begun half done.
#include "host/desktop/background_rounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "host/commands_fixture.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"

namespace host::desktop {
namespace {

using namespace std::chrono_literals;

// Two per finished `TwoStepIntent`; an odd count means one is between its steps. Reset to zero in
// each `SetUp`.
std::atomic<int> stepsDone{0};

/// Writes in two steps with a pause between, as an action writes its file and then its
/// overlay entry.
struct TwoStepIntent {
  static constexpr std::string_view typeName = "TwoStepIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Zwei Schritte";
    return text;
  }
  // Milliseconds to sleep between the two steps.
  appintents::IntentParameter<std::int64_t> pause{{.name = "pause", .title = "Pause", .defaultValue = 0}};
  static auto parameters() { return std::tuple{&TwoStepIntent::pause}; }
  appintents::IntentResult perform() const {
    ++stepsDone;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause.value()));
    ++stepsDone;
    return {};
  }
};

// Always fails, with an error whose message the failure test expects unchanged in the outcome.
struct RefusedIntent {
  static constexpr std::string_view typeName = "RefusedIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Abgelehnt";
    return text;
  }
  static auto parameters() { return std::tuple{}; }
  appintents::Result<appintents::IntentResult> perform() const {
    return appintents::IntentError{"Die Aktion wurde nicht gespeichert: kein Platz mehr frei"};
  }
};

// The pause goes as a decimal string of milliseconds: 400ms becomes "400".
ui::IntentDescription twoSteps(std::chrono::milliseconds pause) {
  return {"TwoStepIntent", {{"pause", std::to_string(pause.count())}}};
}

class Worker : public testing::Test {
 protected:
  // Registers both intents in the shared registry and starts a fresh worker; the stopping test
  // calls it again after resetting `rounds`.
  void SetUp() override {
    auto& registry = appintents::IntentRegistry::shared();
    registry.registerIntent<TwoStepIntent>();
    registry.registerIntent<RefusedIntent>();
    stepsDone = 0;
    start();
  }

  // The registry path lies in the temporary folder; returns only after the first outcome, which
  // the worker delivers without being asked.
  void start() {
    rounds = std::make_unique<BackgroundRounds>(bundle, LiveHostOptions{folder.path() / "installed.json"},
                                                [this](RoundOutcome outcome) {
                                                  std::lock_guard lock(mutex);
                                                  outcomes.push_back(std::move(outcome));
                                                  delivered.notify_all();
                                                });
    ASSERT_TRUE(waitFor([](const RoundOutcome& o) { return o.first; }));
  }

  /// The first outcome delivered that `wanted` accepts, waiting up to 5 s for it.
  std::optional<RoundOutcome> waitFor(const std::function<bool(const RoundOutcome&)>& wanted) {
    // The predicate scans every outcome on each notification; when several match, the last one
    // delivered is returned.
    std::unique_lock lock(mutex);
    std::optional<RoundOutcome> found;
    delivered.wait_for(lock, 5s, [&] {
      for (const auto& outcome : outcomes) {
        if (wanted(outcome)) found = outcome;
      }
      return found.has_value();
    });
    return found;
  }

  static bool settles(const RoundOutcome& outcome, const std::string& id) {
    return std::find(outcome.settled.begin(), outcome.settled.end(), id) != outcome.settled.end();
  }

  // Polls every millisecond, giving up after 5 s without failing.
  static void waitForStep(int step) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (stepsDone < step && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  }

  platform::testing::TemporaryFolder folder;
  widgetkit::WidgetBundle bundle = fixture::testBundle();
  std::mutex mutex;
  std::condition_variable delivered;
  std::vector<RoundOutcome> outcomes;
  std::unique_ptr<BackgroundRounds> rounds;
};

TEST_F(Worker, AnActionThatFailsIsSettledWithItsMessage) {
  rounds->runAction("gut", twoSteps(0ms));
  rounds->runAction("voll", {"RefusedIntent", {}});
  ASSERT_TRUE(waitFor([](const RoundOutcome& o) { return settles(o, "gut"); }));
  ASSERT_TRUE(waitFor([](const RoundOutcome& o) { return settles(o, "voll"); }));
  // 2 = both steps of the zero-pause action; the refused intent adds none.
  EXPECT_EQ(stepsDone, 2);
  std::vector<std::string> messages;
  {
    std::lock_guard lock(mutex);
    for (const auto& outcome : outcomes) messages.insert(messages.end(), outcome.messages.begin(), outcome.messages.end());
  }
  // Only the refused action's message appears, unchanged, in any outcome.
  EXPECT_EQ(messages, std::vector<std::string>{"Die Aktion wurde nicht gespeichert: kein Platz mehr frei"});
}

TEST_F(Worker, StoppingFinishesAnActionThatHasBegunWithinItsBoundAndDropsTheRest) {
  struct Case {
    const char* what;
    std::chrono::milliseconds pause, actionPatience;
    bool ended;
    int stepsAtReturn;
  };
  // First case: the 400 ms action ends within the 4 s bound, then the worker exits, so `stop`
  // gives true with 2 steps. Second: after 300 ms the 1500 ms action is still between its steps,
  // so false with 1.
  const Case cases[] = {
      {"finished within the bound", 400ms, 4s, true, 2},
      {"left when the bound is over", 1500ms, 300ms, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // `rounds` is reset at the end of each case, so the next one starts a fresh worker with the
    // count back at zero.
    if (!rounds) SetUp();
    rounds->runAction("erste", twoSteps(c.pause));
    // Makes sure the first action has begun before `stop` is called.
    waitForStep(1);
    rounds->runAction("zweite", twoSteps(0ms));  // not begun when the stop comes
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(rounds->stop(100ms, c.actionPatience), c.ended);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(stepsDone, c.stepsAtReturn);
    EXPECT_LT(waited, std::max(c.pause, c.actionPatience) + 1s);
    rounds.reset();  // waits for the worker
    // The destructor's join lets the first action finish; had the second one also run, the count
    // would be 4.
    EXPECT_EQ(stepsDone, 2) << "the second action ran after the stop";
    outcomes.clear();
  }
}

/// Tells which thread dropped the last entry that held it, as a snapshot would be freed.
struct DropWitness {
  // Holds the promise by reference; the destructor reports the thread it runs on.
  explicit DropWitness(std::promise<std::thread::id>& tell) : told(tell) {}
  ~DropWitness() { told.set_value(std::this_thread::get_id()); }
  std::promise<std::thread::id>& told;
};

struct WitnessedEntry {
  foundation::Date date;
  std::shared_ptr<const DropWitness> witness;
};

TEST_F(Worker, EntriesHandedBackAreFreedOnTheWorkerNotTheCaller) {
  std::promise<std::thread::id> dropped;
  auto droppedOn = dropped.get_future();
  std::vector<widgetkit::AnyTimelineEntry> retired;
  // The entry holds the only reference to the witness, so the thread that drops the entry is the
  // one that destroys the witness.
  retired.emplace_back(WitnessedEntry{foundation::Date::now(), std::make_shared<const DropWitness>(dropped)});
  rounds->releaseMemory(std::move(retired));
  ASSERT_EQ(droppedOn.wait_for(5s), std::future_status::ready);
  EXPECT_NE(droppedOn.get(), std::this_thread::get_id());
}

TEST_F(Worker, WhatARoundWritesTravelsWithItsOutcomeForTheGuiThreadToWrite) {
  const std::vector<widgetkit::InstalledWidget> placed{
      {"l1", "Liste", widgetkit::WidgetFamily::systemMedium, {}},
      {"x1", "Unbekannt", widgetkit::WidgetFamily::systemSmall, {}},
  };
  ASSERT_FALSE(widgetkit::saveInstalledWidgets(folder.path() / "installed.json", placed).failed());
  rounds->requestRound(widgetkit::ReloadRequest{});
  // "x1" has a kind the bundle does not know, so the round that reads the registry writes about it
  // to its error text.
  const auto told = waitFor([](const RoundOutcome& o) { return o.errors.find("unbekannte Art") != std::string::npos; });
  ASSERT_TRUE(told) << "what the round wrote never came with an outcome";
  EXPECT_NE(told->errors.find("Widget x1: unbekannte Art Unbekannt\n"), std::string::npos) << told->errors;

  // Handed over once: a round that reads no registry brings nothing written before it.
  {
    std::lock_guard lock(mutex);
    outcomes.clear();
  }
  // A show-again round reads no registry, so it should bring no text with it.
  rounds->showAgain("l1");
  const auto again = waitFor([](const RoundOutcome& o) {
    return std::any_of(o.shown.begin(), o.shown.end(), [](const auto& shown) { return shown.installed.id == "l1"; });
  });
  ASSERT_TRUE(again);
  EXPECT_EQ(again->errors, "");
  EXPECT_EQ(again->log, "");
}

}  // namespace
}  // namespace host::desktop
