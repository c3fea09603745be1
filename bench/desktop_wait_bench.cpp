// What a user waits for on the desktop, in wall time: from a reload request (the organiser
// wrote a new snapshot and `velloquin-widgets reload` asks for all kinds) and from a tick
// (a click on a task's box) until the six large widgets show the outcome. The rounds run
// on the desktop host's worker (BackgroundRounds), and this thread draws each outcome as
// the GUI thread does: laid out and drawn into surfaces (no windows, no PNG).
//
// Rows: the busy day of the week's snapshot (MB:0), and generated snapshots of about 10
// and 100 MB, made by a child process so that this one's heap is a host's. Counters:
// `x_anchor`, the wait over the 100 ms that feels instant (goal: at most 1 at 10 MB; 100 MB
// within 1 s, 10 there); `x_busy_day`, over the same wait on the busy day (goal: at most
// 2); for ticks `steady_MB`, the resident size before a tick, and `peak_per_steady`, the
// most resident during it over that (goal: at most about 1.5).
//
//   cmake --build build --target desktop_wait_bench
//   build/bench/desktop_wait_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/big_snapshot.hpp"
#include "bench/desktop_drawing.hpp"
#include "app/velloquin_widgets_bundle.hpp"
#include "host/desktop/background_rounds.hpp"
#include "intents/intent_registration.hpp"
#include "intents/toggle_task_intent.hpp"
#include "platform/foundation/date.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using host::desktop::RoundOutcome;

// 7 March 2025, 08:00 in Berlin: the generated events are later today, tasks due soon.
const foundation::Date kNow = foundation::Date::fromMilliseconds(1741330800000.0);
// 2 March 2026, 10:15 in Berlin: the busy day of the week's snapshot in bench/fixtures.
const foundation::Date kBusyDay = foundation::Date::fromMilliseconds(1772442900000.0);
constexpr double kAnchorSeconds = 0.1;

const widgetkit::WidgetBundle& bundle() {
  static const widgetkit::WidgetBundle shared = [] {
    velloquin::registerAppIntents(appintents::IntentRegistry::shared());
    return velloquin::VelloquinWidgetsBundle{}.body();
  }();
  return shared;
}

const std::string& snapshotOf(int megabytes) {
  static std::map<int, std::string> made;
  std::string& bytes = made[megabytes];
  if (bytes.empty()) {
    if (megabytes == 0) {
      std::ifstream file(BENCH_FIXTURES "/week-snapshot.json", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else {
      bytes = bench::generatedInAnotherProcess(bench::snapshotOfMegabytes(megabytes));
    }
  }
  return bytes;
}

/// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

/// Starts counting the resident peak (VmHWM) afresh from now.
void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// The desktop host without windows: its worker, and this thread drawing what it delivers.
class Desktop {
 public:
  explicit Desktop(const bench::SharedFolder& folder) : registry_(folder.home() / "installed.json") {
    std::vector<widgetkit::InstalledWidget> placed;
    for (const widgetkit::Widget& widget : bundle().widgets()) {
      placed.push_back({"w-" + widget.kind(), widget.kind(), widgetkit::WidgetFamily::systemLarge, {}});
    }
    if (const auto saved = widgetkit::saveInstalledWidgets(registry_, placed); saved.failed()) {
      throw std::runtime_error(saved.error());
    }
    rounds_.emplace(bundle(), host::LiveHostOptions{.registry = registry_},
                    [this](RoundOutcome outcome) { post(std::move(outcome)); });
    drawUntil([](const RoundOutcome& outcome) { return outcome.first; });
  }
  ~Desktop() { rounds_.reset(); }

  /// Asks for all kinds, as `velloquin-widgets reload` does; returns once all six are drawn.
  void reload() {
    rounds_->requestRound(widgetkit::ReloadRequest{});
    drawUntil([](const RoundOutcome& outcome) { return outcome.shown.size() == 6; });
  }
  /// Clicks the box of `taskId`; returns once the round after the action is drawn.
  void tick(const std::string& taskId, bool done) {
    const auto described = appintents::describe(velloquin::ToggleTaskIntent(taskId, done));
    rounds_->runAction("w-VelloquinToDos", ui::IntentDescription{described.type, described.parameters});
    drawUntil([](const RoundOutcome& outcome) { return !outcome.settled.empty(); });
  }
  /// What the rounds drawn so far wrote for standard error.
  const std::string& errors() const { return errors_; }

 private:
  void post(RoundOutcome outcome) {
    {
      std::lock_guard lock(mutex_);
      inbox_.push_back(std::move(outcome));
    }
    arrived_.notify_all();
  }

  template <class Done>
  void drawUntil(Done done) {
    while (true) {
      RoundOutcome outcome;
      {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return !inbox_.empty(); });
        outcome = std::move(inbox_.front());
        inbox_.pop_front();
      }
      const bool finished = done(outcome);
      errors_ += outcome.errors;
      for (auto& shown : outcome.shown) screen_.draw(shown.installed, *shown.widget, std::move(shown.entry));
      if (!outcome.shown.empty()) rounds_->releaseMemory();  // as the GUI thread does
      if (finished) return;
    }
  }

  std::filesystem::path registry_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<RoundOutcome> inbox_;
  std::string errors_;
  bench::DesktopDrawing screen_;
  std::optional<host::desktop::BackgroundRounds> rounds_;
};

/// The mean wait of `wait` over a few runs on the busy day, measured once per kind of wait.
template <class Wait>
double busyDay(const char* name, Wait wait) {
  static std::map<std::string, double> measured;
  if (const auto known = measured.find(name); known != measured.end()) return known->second;
  bench::SharedFolder folder(snapshotOf(0));
  folder.settle();
  foundation::Date::setFixedNow(kBusyDay);
  double total = 0;
  {
    Desktop desktop(folder);
    constexpr int kRuns = 10;
    for (int i = 0; i < kRuns; ++i) total += wait(desktop, folder, i) / kRuns;
  }
  foundation::Date::setFixedNow(std::nullopt);
  return measured[name] = total;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double reloadOnce(Desktop& desktop, const bench::SharedFolder& folder, int) {
  folder.touch();  // the organiser wrote a new version
  const auto start = Clock::now();
  desktop.reload();
  return seconds(Clock::now() - start);
}

double tickOnce(Desktop& desktop, const std::string& taskId, int i) {
  const auto start = Clock::now();
  desktop.tick(taskId, i % 2 == 0);
  return seconds(Clock::now() - start);
}

void report(benchmark::State& state, double meanSeconds, double busyDaySeconds) {
  state.counters["x_anchor"] = meanSeconds / kAnchorSeconds;
  if (state.range(0) != 0) state.counters["x_busy_day"] = meanSeconds / busyDaySeconds;
  state.counters["busy_day_ms"] = busyDaySeconds * 1e3;
}

void ReloadToDrawn(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const double busy = busyDay("reload", reloadOnce);
  bench::SharedFolder folder(snapshotOf(megabytes));
  folder.settle();
  foundation::Date::setFixedNow(megabytes == 0 ? kBusyDay : kNow);
  {
    Desktop desktop(folder);
    double total = 0;
    int i = 0;
    for (auto _ : state) {
      const double waited = reloadOnce(desktop, folder, i++);
      state.SetIterationTime(waited);
      total += waited;
    }
    report(state, total / std::max(i, 1), busy);
    if (const auto errors = desktop.errors(); !errors.empty()) state.SkipWithError(errors.c_str());
  }
  foundation::Date::setFixedNow(std::nullopt);
}
BENCHMARK(ReloadToDrawn)->ArgName("MB")->Arg(0)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadToDrawn)->ArgName("MB")->Arg(100)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void TickToDrawn(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const double busy = busyDay("tick", [](Desktop& desktop, const bench::SharedFolder&, int i) {
    return tickOnce(desktop, "t1", i);
  });
  bench::SharedFolder folder(snapshotOf(megabytes));
  folder.settle();
  foundation::Date::setFixedNow(megabytes == 0 ? kBusyDay : kNow);
  const std::string taskId = megabytes == 0 ? "t1" : "task-0";
  {
    Desktop desktop(folder);
    (void)tickOnce(desktop, taskId, 1);  // the overlay file and its lock exist from now on
    double total = 0;
    double steady = 0;
    double peak = 0;
    int i = 0;
    for (auto _ : state) {
      steady = std::max(steady, statusMB("VmRSS"));
      resetResidentPeak();
      const double waited = tickOnce(desktop, taskId, i++);
      peak = std::max(peak, statusMB("VmHWM"));
      state.SetIterationTime(waited);
      total += waited;
    }
    report(state, total / std::max(i, 1), busy);
    state.counters["steady_MB"] = steady;
    state.counters["peak_per_steady"] = peak / steady;
    if (const auto errors = desktop.errors(); !errors.empty()) state.SkipWithError(errors.c_str());
  }
  foundation::Date::setFixedNow(std::nullopt);
}
BENCHMARK(TickToDrawn)->ArgName("MB")->Arg(0)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TickToDrawn)->ArgName("MB")->Arg(100)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::useBerlinTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
