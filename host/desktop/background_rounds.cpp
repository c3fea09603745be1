/*
 * Runs the live host's rounds and the actions of clicks on one worker thread, which the
 * constructor starts. The public methods only record a request in the fields shared under `mutex_`
 * (pending reload batch, queued actions, ids to show again, retired entries, flags) and notify
 * `wake_`. The worker takes everything pending at once in `waitForWork`, runs the queued actions
 * first, then one `LiveHost::step` with the merged reloads, and hands a `RoundOutcome` with the
 * text written meanwhile to `deliver_`. `stop` and the destructor set `stopping_`; the worker sets
 * `finished_` and notifies `ended_` when its loop ends.
 */
#include "host/desktop/background_rounds.hpp"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "host/desktop/desktop_trace.hpp"
#include "host/failure.hpp"
#include "host/tap.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host::desktop {

/// What the live host shows during one round, gathered for the GUI thread.
class BackgroundRounds::Output final : public HostOutput {
 public:
  bool show(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry,
            bool) override {
    outcome.shown.push_back({placed, &widget, entry});
    return true;  // the GUI thread asks for it again when it cannot draw it
  }
  void withdraw(const widgetkit::InstalledWidget& placed) override { outcome.withdrawn.push_back(placed); }
  // Only a round that reads the registry calls this, so in every other outcome `registryOrder`
  // stays empty after `work` resets the outcome.
  void registryRead(const std::vector<std::string>& ids) override { outcome.registryOrder = ids; }
  std::string description() const override { return "auf dem Schreibtisch"; }

  // Reset by `work` before each round's actions, so every delivered outcome holds just that round.
  RoundOutcome outcome;
};

/// Reload requests of an action, gathered into the round that follows it.
class BackgroundRounds::GatheringSink final : public widgetkit::ReloadSink {
 public:
  // Every request adds to one batch under the sink's own mutex, independent of `mutex_`; `take`
  // empties it.
  void reload(const std::optional<std::string>& kind) override {
    std::lock_guard lock(mutex_);
    batch_.add(widgetkit::ReloadRequest{kind});
  }
  widgetkit::ReloadBatch take() {
    std::lock_guard lock(mutex_);
    // Leaving an empty batch behind means each request lands in exactly one round.
    return std::exchange(batch_, {});
  }

 private:
  std::mutex mutex_;
  widgetkit::ReloadBatch batch_;
};

BackgroundRounds::BackgroundRounds(const widgetkit::WidgetBundle& bundle, LiveHostOptions options, Deliver deliver)
    : bundle_(bundle), options_(std::move(options)), deliver_(std::move(deliver)) {
  // `thread_` is the last member declared, so every field the worker touches is constructed before
  // it starts.
  thread_ = std::thread([this] { work(); });
}

// Sets `stopping_` even after a `stop` that gave up; `join` then waits for the round or action
// still running.
BackgroundRounds::~BackgroundRounds() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// Requests arriving before the worker wakes merge into one pending batch and so into one round.
void BackgroundRounds::requestRound(const widgetkit::ReloadBatch& requests) {
  {
    std::lock_guard lock(mutex_);
    requests_.merge(requests);
    roundAsked_ = true;
  }
  wake_.notify_all();
}

// Queued in click order; no `roundAsked_` is needed because a non-empty `actions_` wakes the
// worker by itself.
void BackgroundRounds::runAction(const std::string& id, const ui::IntentDescription& intent) {
  {
    std::lock_guard lock(mutex_);
    actions_.push_back({id, intent});
  }
  wake_.notify_all();
}

void BackgroundRounds::showAgain(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    showAgain_.push_back(id);
    roundAsked_ = true;
  }
  wake_.notify_all();
}

// The entries move into `retired_` under the lock and are destroyed in `waitForWork` on the worker
// thread, not on the caller's.
void BackgroundRounds::releaseMemory(std::vector<widgetkit::AnyTimelineEntry> retired) {
  {
    std::lock_guard lock(mutex_);
    trimAsked_ = true;
    std::move(retired.begin(), retired.end(), std::back_inserter(retired_));
  }
  wake_.notify_all();
}

bool BackgroundRounds::actionUnderWay() {
  std::lock_guard lock(mutex_);
  return actionRunning_;
}

// Up to three waits. With patience 100 ms and actionPatience 5000 ms: first up to 100 ms for the
// worker to finish; if no action is running then, false at once; otherwise until 5000 ms after
// `start` for the action to end; then up to another 100 ms for the worker to exit.
bool BackgroundRounds::stop(std::chrono::milliseconds patience, std::chrono::milliseconds actionPatience) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  if (ended_.wait_for(lock, patience, [this] { return finished_; })) return true;
  if (!actionRunning_) return false;
  if (endTrace_) trace(*endTrace_, "Ende", "wartet auf die laufende Aktion");
  // The deadline counts from `start`, so the first wait is part of the max(patience,
  // actionPatience) bound, not added to it.
  ended_.wait_until(lock, start + std::max(patience, actionPatience), [this] { return finished_ || !actionRunning_; });
  if (finished_) return true;
  if (actionRunning_) return false;
  // The worker ends right after the action, skipping the round that would follow it.
  return ended_.wait_for(lock, patience, [this] { return finished_; });
}

void BackgroundRounds::work() {
  Output output;
  LiveHost live(bundle_, options_, output, log_, err_);
  const auto sink = std::make_shared<GatheringSink>();
  bool first = true;
  std::optional<foundation::Date> wake;
  // Ends only when `waitForWork` returns nothing, that is once `stopping_` is set.
  while (const auto asked = waitForWork(wake, first)) {
    // A wake for trimming alone delivers no outcome.
    if (asked->onlyTrim) {
      live.entriesReleased();
      continue;
    }
    for (const auto& id : asked->again) live.showAgain(id);
    output.outcome = {};
    output.outcome.first = first;
    // False means a stop came in or before the actions; the outcome is still delivered, with the
    // ids settled so far, but no step follows.
    if (!runActions(asked->actions, sink, output.outcome)) {
      // No round follows to show them: what an action finished on the way out could not
      // write goes to the log.
      for (const auto& message : output.outcome.messages) err_ << foundation::terminalSafe(message) << '\n';
      handOverWriting(output.outcome);
      deliver_(std::move(output.outcome));
      break;
    }
    auto requests = asked->requests;
    // The first round always adds a request without a kind, which reads the registry and fills
    // `registryOrder`.
    if (first) requests.add(widgetkit::ReloadRequest{});  // reads the registry
    // Reloads asked for by this round's actions join its own requests instead of waiting for the
    // next round.
    requests.merge(sink->take());
    try {
      live.step(requests);
    } catch (...) {
      output.outcome.messages.push_back(failureInFlight("Die Widgets konnten nicht erneuert werden").message);
    }
    wake = live.nextWakeOrMemoryReturn();  // an idle host gives back its freed pages
    first = false;
    handOverWriting(output.outcome);
    deliver_(std::move(output.outcome));
  }
  // Set under the lock after the loop, so a `stop` waiting on `ended_` cannot miss it.
  std::lock_guard lock(mutex_);
  finished_ = true;
  ended_.notify_all();
}

// On the first call nothing is waited for, so the first round runs as soon as the thread starts.
std::optional<BackgroundRounds::Asked> BackgroundRounds::waitForWork(const std::optional<foundation::Date>& wake,
                                                                     bool first) {
  std::unique_lock lock(mutex_);
  const auto ready = [this] { return stopping_ || roundAsked_ || !actions_.empty() || trimAsked_; };
  bool asked = true;
  if (!first) {
    if (wake) {
      const double seconds = std::max(0.0, wake->timeIntervalSince(foundation::Date::now()));
      // Milliseconds to the wake plus one, capped at `LiveHost::kLongestWait`; a wake 2.5 s ahead
      // gives 2501 ms, one already past gives 1 ms.
      const auto wait = std::min<double>(seconds * 1000 + 1, std::chrono::milliseconds(LiveHost::kLongestWait).count());
      // False when the time ran out with nothing asked; a full round for the due wake then
      // follows.
      asked = wake_.wait_for(lock, std::chrono::milliseconds(static_cast<long long>(wait)), ready);
    } else {
      wake_.wait(lock, ready);  // nothing is due: sleep until a request comes
    }
  }
  if (stopping_) return std::nullopt;
  if (!retired_.empty()) {
    auto retired = std::exchange(retired_, {});
    lock.unlock();
    retired.clear();  // outside the lock: freeing a large snapshot takes a while
    lock.lock();
    // Checked again because the lock was let go while freeing.
    if (stopping_) return std::nullopt;
  }
  Asked work;
  // A trim runs on its own only when it was the sole reason to wake; in every case the flag is
  // cleared here.
  work.onlyTrim = asked && trimAsked_ && !roundAsked_ && actions_.empty();
  trimAsked_ = false;
  if (work.onlyTrim) return work;
  work.requests = std::exchange(requests_, {});
  roundAsked_ = false;
  work.actions = std::exchange(actions_, {});
  work.again = std::exchange(showAgain_, {});
  return work;
}

// Each action runs with `actionRunning_` set; `stopping_` is checked before each one, so actions
// not begun when a stop comes never run.
bool BackgroundRounds::runActions(const std::deque<Action>& actions, const std::shared_ptr<GatheringSink>& sink,
                                  RoundOutcome& outcome) {
  for (const auto& action : actions) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      actionRunning_ = true;
    }
    try {
      const auto ran = runTappedIntent(action.intent, sink);
      // A failed action is reported through its error message and still counts as settled.
      if (ran.failed()) outcome.messages.push_back(ran.error().message);
    } catch (...) {
      outcome.messages.push_back(failureInFlight("Die Aktion ist abgebrochen").message);
    }
    bool stopped = false;
    {
      std::lock_guard lock(mutex_);
      actionRunning_ = false;
      stopped = stopping_;
    }
    // Wakes a `stop` that waits for the running action to end.
    ended_.notify_all();
    outcome.settled.push_back(action.id);
    if (stopped) return false;
  }
  return true;
}

// Copies, then empties both streams, so each piece of text travels with exactly one outcome.
void BackgroundRounds::handOverWriting(RoundOutcome& outcome) {
  outcome.log = log_.str();
  outcome.errors = err_.str();
  log_.str({});
  err_.str({});
}

}  // namespace host::desktop
