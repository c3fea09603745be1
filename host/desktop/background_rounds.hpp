// The live host's rounds and the actions of clicks, run on a thread of their own so the
// GUI thread never waits for a snapshot to be read: it only draws finished entries.
//
// Each round's outcome (entries to show, widgets withdrawn, actions settled, messages
// for the user, and what the round wrote for the log) is handed over as one
// `RoundOutcome` through `deliver`, which is called on the worker thread; the desktop
// host passes it to the main loop, which alone writes to the program's streams.
//
//   host::desktop::BackgroundRounds rounds(bundle, {.registry = path}, [&](RoundOutcome o) { post(std::move(o)); });
//   rounds.traceEndTo(std::cout);
//   rounds.requestRound(batch);            // from the reload channel
//   rounds.runAction("id", *hit->intent);  // a click on a button
//   if (!rounds.stop(patience)) endNow();   // the worker did not end in time
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/element.hpp"
#include "host/live_host.hpp"

namespace host::desktop {

struct RoundOutcome {
  struct Shown {
    widgetkit::InstalledWidget installed;
    const widgetkit::Widget* widget = nullptr;
    widgetkit::AnyTimelineEntry entry;
  };
  std::vector<Shown> shown;
  std::vector<widgetkit::InstalledWidget> withdrawn;
  /// Ids of widgets whose action ran in this round; what it changed is among `shown`.
  std::vector<std::string> settled;
  /// For the user, in German: actions that failed.
  std::vector<std::string> messages;
  /// The first round after the start.
  bool first = false;
  /// What the round wrote for standard output and standard error.
  std::string log;
  std::string errors;
  /// The registry's ids in their order there, when this round read it.
  std::optional<std::vector<std::string>> registryOrder;
};

class BackgroundRounds {
 public:
  using Deliver = std::function<void(RoundOutcome)>;

  /// Starts the worker, which runs the first round at once.
  BackgroundRounds(const widgetkit::WidgetBundle& bundle, LiveHostOptions options, Deliver deliver);
  ~BackgroundRounds();
  BackgroundRounds(const BackgroundRounds&) = delete;
  BackgroundRounds& operator=(const BackgroundRounds&) = delete;

  void requestRound(const widgetkit::ReloadBatch& requests);
  /// Runs the intent for the widget `id`, then a round for the kinds it asked to reload.
  void runAction(const std::string& id, const ui::IntentDescription& intent);
  /// Shows the widget's current entry again next round (the last one could not be shown).
  void showAgain(const std::string& id);

  /// Entries the GUI thread held, `retired`, are dropped on the worker, so the last of
  /// an older snapshot among them is freed there; then freed memory goes back to the
  /// system when the snapshot shrank far.
  void releaseMemory(std::vector<widgetkit::AnyTimelineEntry> retired = {});

  /// Asks the worker to end and waits up to `patience`; false when it is still busy with
  /// a round it cannot break off (the destructor then waits for it). An action that has
  /// begun is waited for longer, up to `actionPatience` in all, so that its action file
  /// never stands without its overlay entry; actions not begun yet are dropped.
  bool stop(std::chrono::milliseconds patience, std::chrono::milliseconds actionPatience = kActionPatience);
  static constexpr std::chrono::milliseconds kActionPatience{5000};
  /// Where `stop`, on the caller's thread, tells that the end waits for an action.
  void traceEndTo(std::ostream& out) { endTrace_ = &out; }
  /// An action has begun and not finished (after a `stop` that gave up: it stays so).
  bool actionUnderWay();

 private:
  struct Action {
    std::string id;
    ui::IntentDescription intent;
  };
  /// What the worker was asked to do when it woke.
  struct Asked {
    widgetkit::ReloadBatch requests;
    std::deque<Action> actions;
    std::vector<std::string> again;
    bool onlyTrim = false;
  };
  class Output;
  class GatheringSink;

  void work();
  /// Sleeps until asked or until `wake`; none when stopping.
  std::optional<Asked> waitForWork(const std::optional<foundation::Date>& wake, bool first);
  /// False when a stop came meanwhile (the actions not begun are dropped).
  bool runActions(const std::deque<Action>& actions, const std::shared_ptr<GatheringSink>& sink,
                  RoundOutcome& outcome);
  /// Puts what the worker wrote since the last hand-over into `outcome`.
  void handOverWriting(RoundOutcome& outcome);

  const widgetkit::WidgetBundle& bundle_;
  LiveHostOptions options_;
  Deliver deliver_;
  /// Written by the worker alone, handed over with each outcome.
  std::ostringstream log_;
  std::ostringstream err_;
  std::ostream* endTrace_ = nullptr;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable ended_;
  bool stopping_ = false;
  bool finished_ = false;
  bool actionRunning_ = false;
  widgetkit::ReloadBatch requests_;
  bool roundAsked_ = false;
  bool trimAsked_ = false;
  std::vector<widgetkit::AnyTimelineEntry> retired_;
  std::deque<Action> actions_;
  std::vector<std::string> showAgain_;
  std::thread thread_;
};

}  // namespace host::desktop
