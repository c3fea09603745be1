#include "host/desktop/background_rounds.hpp"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "host/desktop/desktop_trace.hpp"
#include "host/host_failure.hpp"
#include "host/host_tap.hpp"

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
  std::string description() const override { return "auf dem Schreibtisch"; }

  RoundOutcome outcome;
};

namespace {

/// Reload requests of an action, gathered into the round that follows it.
class GatheringSink final : public widgetkit::ReloadSink {
 public:
  void reload(const std::optional<std::string>& kind) override {
    std::lock_guard lock(mutex_);
    batch_.add(widgetkit::ReloadRequest{kind});
  }
  widgetkit::ReloadBatch take() {
    std::lock_guard lock(mutex_);
    return std::exchange(batch_, {});
  }

 private:
  std::mutex mutex_;
  widgetkit::ReloadBatch batch_;
};

}  // namespace

BackgroundRounds::BackgroundRounds(const widgetkit::WidgetBundle& bundle, LiveHostOptions options, Deliver deliver,
                                   std::ostream& log, std::ostream& err)
    : bundle_(bundle), options_(std::move(options)), deliver_(std::move(deliver)), log_(log), err_(err) {
  thread_ = std::thread([this] { work(); });
}

BackgroundRounds::~BackgroundRounds() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundRounds::requestRound(const widgetkit::ReloadBatch& requests) {
  {
    std::lock_guard lock(mutex_);
    requests_.merge(requests);
    roundAsked_ = true;
  }
  wake_.notify_all();
}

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

void BackgroundRounds::releaseMemory(std::vector<widgetkit::AnyTimelineEntry> retired) {
  {
    std::lock_guard lock(mutex_);
    trimAsked_ = true;
    std::move(retired.begin(), retired.end(), std::back_inserter(retired_));
  }
  wake_.notify_all();
}

bool BackgroundRounds::stop(std::chrono::milliseconds patience, std::chrono::milliseconds actionPatience) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  if (ended_.wait_for(lock, patience, [this] { return finished_; })) return true;
  if (!actionRunning_) return false;
  trace(log_, "Ende", "wartet auf die laufende Aktion");
  ended_.wait_until(lock, start + std::max(patience, actionPatience), [this] { return finished_ || !actionRunning_; });
  if (finished_) return true;
  if (actionRunning_) return false;
  // The worker ends right after the action, skipping the round that would follow it.
  return ended_.wait_for(lock, patience, [this] { return finished_; });
}

void BackgroundRounds::work() {
  Output output;
  LiveHost live(bundle_, options_, output, log_, err_);
  bool first = true;
  std::optional<foundation::Date> wake;
  auto sink = std::make_shared<GatheringSink>();
  while (true) {
    widgetkit::ReloadBatch requests;
    std::deque<Action> actions;
    std::vector<std::string> again;
    {
      std::unique_lock lock(mutex_);
      const auto ready = [this] { return stopping_ || roundAsked_ || !actions_.empty() || trimAsked_; };
      bool asked = true;
      if (!first) {
        if (wake) {
          const double seconds = std::max(0.0, wake->timeIntervalSince(foundation::Date::now()));
          const auto wait = std::min<double>(seconds * 1000 + 1, std::chrono::milliseconds(LiveHost::kLongestWait).count());
          asked = wake_.wait_for(lock, std::chrono::milliseconds(static_cast<long long>(wait)), ready);
        } else {
          wake_.wait(lock, ready);  // nothing is due: sleep until a request comes
        }
      }
      if (stopping_) break;
      if (!retired_.empty()) {
        auto retired = std::exchange(retired_, {});
        lock.unlock();
        retired.clear();  // outside the lock: freeing a large snapshot takes a while
        lock.lock();
        if (stopping_) break;
      }
      const bool onlyTrim = asked && trimAsked_ && !roundAsked_ && actions_.empty();
      trimAsked_ = false;
      if (onlyTrim) {
        lock.unlock();
        live.entriesReleased();
        continue;
      }
      requests = std::exchange(requests_, {});
      roundAsked_ = false;
      actions = std::exchange(actions_, {});
      again = std::exchange(showAgain_, {});
    }
    for (const auto& id : again) live.showAgain(id);
    output.outcome = {};
    output.outcome.first = first;
    bool stopped = false;
    for (const auto& action : actions) {
      {
        std::lock_guard lock(mutex_);
        stopped = stopping_;
        actionRunning_ = !stopped;
      }
      if (stopped) break;
      try {
        const auto ran = runTappedIntent(action.intent, sink);
        if (ran.failed()) output.outcome.messages.push_back(ran.error().message);
      } catch (...) {
        output.outcome.messages.push_back(failureInFlight("Die Aktion ist abgebrochen").message);
      }
      {
        std::lock_guard lock(mutex_);
        actionRunning_ = false;
        stopped = stopping_;
      }
      ended_.notify_all();
      output.outcome.settled.push_back(action.id);
    }
    if (stopped) break;
    if (first) requests.add(widgetkit::ReloadRequest{});  // reads the registry
    requests.merge(sink->take());
    try {
      live.step(requests);
    } catch (...) {
      output.outcome.messages.push_back(failureInFlight("Die Widgets konnten nicht erneuert werden").message);
    }
    wake = live.nextWakeOrMemoryReturn();  // an idle host gives back its freed pages
    first = false;
    deliver_(std::move(output.outcome));
  }
  std::lock_guard lock(mutex_);
  finished_ = true;
  ended_.notify_all();
}

}  // namespace host::desktop
