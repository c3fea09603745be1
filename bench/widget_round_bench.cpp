// Whole rounds of the real widgets from a big snapshot in a shared folder, each beside
// a decode of the same bytes after every round (`decode_ms`, processor time). With
// new_snapshot:1 the file is a new version every round, so each round decodes it once:
//   - ToDos, Calendar and Today (large), with 16k ticks in the overlay: load, timeline,
//     layout and PNG of the entry for now; `x_decode` is the round's time over one
//     decode, `x_busy_day` over the same round on the week's snapshot (target: at most 2).
//   - Reload-all: a live host with all six widgets placed (large) asked to reload every
//     kind; `x_decode` as above (target: at most 3, one decode and six draws), and
//     `extra_in_decodes`: the round less the same round on the busy day, in decodes. The
//     picture host's round (PNGs) and the desktop's (laid out and drawn into surfaces, no
//     PNG) side by side. The host keeps what a round freed for the next, so the decode
//     beside a round meets the heap as the round does.
//   - Desktop tick: a click on a task's box and the round after it, in this thread, on
//     the busy day and at about 10 and 100 MB (an unchanged snapshot: nothing decoded).
//   - Scaling: the ToDos and Calendar rounds (a new snapshot every round) and the decode
//     at 1k, 10k and 100k tasks, events and cards; `us_per_item` should not grow.
//   - Drawing: an extra large Calendar laid out once and drawn again and again; `faults`
//     counts the page faults of one draw.
//
//   build/bench/widget_round_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <time.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/big_snapshot.hpp"
#include "bench/counted_work.hpp"
#include "bench/desktop_drawing.hpp"
#include "data/snapshot_decoding.hpp"
#include "app/velloquin_widgets_bundle.hpp"
#include "intents/intent_registration.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/render/renderer.hpp"
#include "host/configuration.hpp"
#include "host/drawing.hpp"
#include "host/entry.hpp"
#include "host/tap.hpp"
#include "intents/toggle_task_intent.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"
#include "host/live_host.hpp"
#include "host/picture_folder.hpp"

namespace {

using widgetkit::WidgetFamily;

// 7 March 2025, 08:00 in Berlin: the generated events are later today, tasks due soon.
const foundation::Date kNow = foundation::Date::fromMilliseconds(1741330800000.0);
// 2 March 2026, 10:15 in Berlin: the busy day of the week's snapshot in bench/fixtures.
const foundation::Date kBusyDay = foundation::Date::fromMilliseconds(1772442900000.0);

const widgetkit::WidgetBundle& bundle() {
  static const widgetkit::WidgetBundle shared = [] {
    velloquin::registerAppIntents(appintents::IntentRegistry::shared());
    return velloquin::VelloquinWidgetsBundle{}.body();
  }();
  return shared;
}

// Ratios are taken in processor time of this (single-threaded) program, which a busy
// machine disturbs far less than wall time.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Processor time from its making, less `excluded`, per iteration of a finished loop.
class CpuTimer {
 public:
  double perIteration(const benchmark::State& state, double excluded = 0) const {
    return (cpuSeconds() - start_ - excluded) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  }

 private:
  double start_ = cpuSeconds();
};

/// The resident size of this process in MB.
double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

/// Under callgrind (see counted_work.hpp) a row with a decode beside its rounds counts the
/// rounds, or with BENCH_COUNT=decode in the environment the decodes beside them.
bool countingDecodes() {
  static const bool decodes = [] {
    const char* what = std::getenv("BENCH_COUNT");
    return what != nullptr && std::string_view(what) == "decode";
  }();
  return decodes;
}
std::optional<bench::CountedWork> countedRound() {
  return countingDecodes() ? std::nullopt : std::make_optional<bench::CountedWork>();
}

/// Decodes the same bytes once after each round, outside the benchmark's timing, so
/// that the round and the decode it is compared with meet the same machine load.
/// `excluded()` is what this costs the process, the decoded snapshot's freeing included,
/// which is no part of a round.
class DecodeBeside {
 public:
  explicit DecodeBeside(const std::string& bytes) : bytes_(bytes) {}

  void once(benchmark::State& state) {
    state.PauseTiming();
    const double start = cpuSeconds();
    {
      const auto counted = countingDecodes() ? std::make_optional<bench::CountedWork>() : std::nullopt;
      auto snapshot = velloquin::decodeSnapshot(bytes_);
      benchmark::DoNotOptimize(snapshot);
      decoding_ += cpuSeconds() - start;
    }
    excluded_ += cpuSeconds() - start;
    ++count_;
    state.ResumeTiming();
  }
  double excluded() const { return excluded_; }
  double mean() const { return decoding_ / std::max(count_, 1); }

 private:
  const std::string& bytes_;
  double decoding_ = 0;
  double excluded_ = 0;
  int count_ = 0;
};

const std::string& snapshotOf(int items) {
  static std::map<int, std::string> made;
  auto& bytes = made[items];
  if (bytes.empty()) {
    bytes = items == 0 ? bench::generatedSnapshot()
                       : bench::generatedSnapshot({.tasks = items, .notes = items / 100, .events = items, .cards = items});
  }
  return bytes;
}

/// One round of one widget: a fresh timeline, its entry for now laid out and drawn.
void drawRound(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
               foundation::Date now = kNow) {
  const host::DrawingOptions drawing{WidgetFamily::systemLarge};
  auto entry = host::chooseEntry(widget, configuration, drawing.family, host::EntrySource::timeline,
                                      std::nullopt, now);
  if (!entry) throw std::runtime_error(entry.error().message);
  auto laidOut = host::layOutEntry(widget, entry.value(), drawing);
  if (!laidOut) throw std::runtime_error(laidOut.error().message);
  auto png = ui::renderPNG(laidOut.value(), host::renderOptions(widget, entry.value(), drawing));
  benchmark::DoNotOptimize(png.data());
}

/// Processor time of one round of `kind` on the busy day of the week's snapshot (the
/// yardstick for the big ones), measured once per kind.
double busyDayRound(const std::string& kind) {
  static std::map<std::string, double> measured;
  if (const auto known = measured.find(kind); known != measured.end()) return known->second;
  std::ifstream file(BENCH_FIXTURES "/week-snapshot.json", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  bench::SharedFolder folder(bytes);
  foundation::Date::setFixedNow(kBusyDay);
  const widgetkit::Widget& widget = *bundle().widget(kind);
  auto configuration = host::makeConfiguration(widget, {}, appintents::IntentRegistry::shared());
  drawRound(widget, configuration.value(), kBusyDay);  // caches settle
  constexpr int kRounds = 30;
  const double start = cpuSeconds();
  for (int i = 0; i < kRounds; ++i) {
    folder.touch();
    drawRound(widget, configuration.value(), kBusyDay);
  }
  foundation::Date::setFixedNow(std::nullopt);
  return measured[kind] = (cpuSeconds() - start) / kRounds;
}

void widgetRound(benchmark::State& state, const char* kind, int items, bool newSnapshot) {
  const double busyDay = items == 0 ? busyDayRound(kind) : 0;
  const std::string& bytes = snapshotOf(items);
  bench::SharedFolder folder(bytes, items == 0 ? bench::generatedOverlay(16000) : std::string());
  foundation::Date::setFixedNow(kNow);
  const widgetkit::Widget& widget = *bundle().widget(kind);
  auto configuration = host::makeConfiguration(widget, {}, appintents::IntentRegistry::shared());
  DecodeBeside decode(bytes);
  const CpuTimer timer;
  for (auto _ : state) {
    if (newSnapshot) folder.touch();
    {
      const auto counted = countedRound();
      drawRound(widget, configuration.value());
    }
    decode.once(state);
  }
  const double perRound = timer.perIteration(state, decode.excluded());
  state.counters["decode_ms"] = decode.mean() * 1e3;
  state.counters["x_decode"] = perRound / decode.mean();
  if (items > 0) state.counters["us_per_item"] = perRound * 1e6 / items;
  if (items == 0) state.counters["x_busy_day"] = perRound / busyDay;
  foundation::Date::setFixedNow(std::nullopt);
}

// Argument 1: the snapshot is a new version every round (decoded each time, the case
// the targets are about); 0: unchanged, so loads share the last decode.
void ToDosLarge(benchmark::State& state) { widgetRound(state, "VelloquinToDos", 0, state.range(0) != 0); }
BENCHMARK(ToDosLarge)->ArgName("new_snapshot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void CalendarLarge(benchmark::State& state) { widgetRound(state, "VelloquinKalender", 0, state.range(0) != 0); }
BENCHMARK(CalendarLarge)->ArgName("new_snapshot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void TodayLarge(benchmark::State& state) { widgetRound(state, "VelloquinHeute", 0, state.range(0) != 0); }
BENCHMARK(TodayLarge)->ArgName("new_snapshot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/// Reload requests of an action, gathered for the round that follows it.
class GatheringSink final : public widgetkit::ReloadSink {
 public:
  void reload(const std::optional<std::string>& kind) override { batch.add(widgetkit::ReloadRequest{kind}); }
  widgetkit::ReloadBatch batch;
};

/// Where a host's rounds go: PNG pictures in a folder (the picture host), or laid out and
/// drawn into surfaces as the desktop host's windows draw them.
enum class Drawing { pictures, surfaces };

/// A live host with all six widgets placed (large) over the shared folder `folder`.
class SixWidgetHost {
 public:
  explicit SixWidgetHost(const bench::SharedFolder& folder, Drawing drawing = Drawing::pictures)
      : registry_(folder.home() / "installed.json"), pictures_(folder.home() / "bilder", 2.0, log_, err_) {
    std::vector<widgetkit::InstalledWidget> placed;
    for (const widgetkit::Widget& widget : bundle().widgets()) {
      placed.push_back({"w-" + widget.kind(), widget.kind(), WidgetFamily::systemLarge, {}});
    }
    if (const auto saved = widgetkit::saveInstalledWidgets(registry_, placed); saved.failed()) {
      throw std::runtime_error(saved.error());
    }
    host::HostOutput& output = drawing == Drawing::pictures ? static_cast<host::HostOutput&>(pictures_)
                                                                 : static_cast<host::HostOutput&>(surfaces_);
    host_.emplace(bundle(), host::LiveHostOptions{.registry = registry_}, output, log_, err_);
    reloadAll();  // the first pictures
  }
  void reloadAll() {
    host_->step(widgetkit::ReloadRequest{});
    log_.str({});
  }
  /// A click on a task's box: the action, then the round for the kinds it asked to reload.
  void tick(const std::string& taskId, bool done) {
    auto sink = std::make_shared<GatheringSink>();
    const auto described = appintents::describe(velloquin::ToggleTaskIntent(taskId, done));
    const auto ran = host::runTappedIntent(ui::IntentDescription{described.type, described.parameters}, sink);
    if (ran.failed()) throw std::runtime_error(ran.error().message);
    host_->step(sink->batch);
    log_.str({});
  }
  std::string errors() const { return err_.str(); }

 private:
  std::filesystem::path registry_;
  std::ostringstream log_;
  std::ostringstream err_;
  host::PictureFolder pictures_;
  bench::SurfaceOutput surfaces_;
  std::optional<host::LiveHost> host_;
};

const std::string& weekSnapshot() {
  static const std::string bytes = [] {
    std::ifstream file(BENCH_FIXTURES "/week-snapshot.json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

/// Processor time of one reload-all round on the busy day of the week's snapshot, each
/// round a new version of it: what six large draws cost with little data.
double busyDayReloadAll(Drawing drawing) {
  static std::map<Drawing, double> measured;
  if (const auto known = measured.find(drawing); known != measured.end()) return known->second;
  return measured[drawing] = [&] {
    bench::SharedFolder folder(weekSnapshot());
    foundation::Date::setFixedNow(kBusyDay);
    SixWidgetHost host(folder, drawing);
    constexpr int kRounds = 10;
    const double start = cpuSeconds();
    for (int i = 0; i < kRounds; ++i) {
      folder.touch();
      host.reloadAll();
    }
    foundation::Date::setFixedNow(std::nullopt);
    return (cpuSeconds() - start) / kRounds;
  }();
}

void reloadAllSixWidgets(benchmark::State& state, Drawing drawing) {
  const double busyDay = busyDayReloadAll(drawing);
  const std::string& bytes = snapshotOf(0);
  bench::SharedFolder folder(bytes, bench::generatedOverlay(16000));
  foundation::Date::setFixedNow(kNow);
  SixWidgetHost host(folder, drawing);
  DecodeBeside decode(bytes);
  const CpuTimer timer;
  for (auto _ : state) {
    if (state.range(0) != 0) folder.touch();
    {
      const auto counted = countedRound();
      host.reloadAll();
    }
    decode.once(state);
  }
  const double perRound = timer.perIteration(state, decode.excluded());
  if (!host.errors().empty()) state.SkipWithError(host.errors().c_str());
  state.counters["decode_ms"] = decode.mean() * 1e3;
  state.counters["x_decode"] = perRound / decode.mean();
  // The round less the same round with little data, in decodes: what the data's size costs.
  state.counters["extra_in_decodes"] = (perRound - busyDay) / decode.mean();
  state.counters["busy_day_ms"] = busyDay * 1e3;
  state.counters["x_busy_day"] = perRound / busyDay;
  // What the host keeps between rounds (the benchmark's own copy of the bytes included).
  state.counters["resident_MB"] = residentMB();
  foundation::Date::setFixedNow(std::nullopt);
}

void ReloadAllSixWidgets(benchmark::State& state) { reloadAllSixWidgets(state, Drawing::pictures); }
BENCHMARK(ReloadAllSixWidgets)->ArgName("new_snapshot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void DesktopRoundSixWidgets(benchmark::State& state) { reloadAllSixWidgets(state, Drawing::surfaces); }
BENCHMARK(DesktopRoundSixWidgets)->ArgName("new_snapshot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/// A tick on the desktop path in this one thread (the desktop host runs it on its worker
/// and draws on its GUI thread: see desktop_wait_bench for the time a user waits): the
/// action with its overlay update, the round for the kinds it reloads, the draws. MB:0
/// is the busy day of the week's snapshot; otherwise a generated snapshot of about that
/// size, unchanged and written long ago, so no round needs to read it again.
void DesktopTickSixWidgets(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  static std::map<int, std::string> made;
  std::string& bytes = made[megabytes];
  if (bytes.empty()) {
    bytes = megabytes == 0 ? weekSnapshot() : bench::generatedInAnotherProcess(bench::snapshotOfMegabytes(megabytes));
  }
  bench::SharedFolder folder(bytes);
  folder.settle();
  foundation::Date::setFixedNow(megabytes == 0 ? kBusyDay : kNow);
  SixWidgetHost host(folder, Drawing::surfaces);
  const std::string taskId = megabytes == 0 ? "t1" : "task-0";
  bool done = true;
  const long faultsBefore = minorFaults();
  const CpuTimer timer;
  for (auto _ : state) {
    const bench::CountedWork counted;
    host.tick(taskId, done);
    done = !done;
  }
  const double perTick = timer.perIteration(state);
  if (!host.errors().empty()) state.SkipWithError(host.errors().c_str());
  state.counters["cpu_ms"] = perTick * 1e3;
  state.counters["x_anchor"] = perTick / 0.1;  // 100 ms feels instant
  state.counters["faults"] =
      static_cast<double>(minorFaults() - faultsBefore) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  foundation::Date::setFixedNow(std::nullopt);
}
BENCHMARK(DesktopTickSixWidgets)->ArgName("MB")->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void DrawCalendarExtraLarge(benchmark::State& state) {
  bench::SharedFolder folder(snapshotOf(0));
  foundation::Date::setFixedNow(kNow);
  const widgetkit::Widget& widget = *bundle().widget("VelloquinKalender");
  auto configuration = host::makeConfiguration(widget, {}, appintents::IntentRegistry::shared());
  const host::DrawingOptions drawing{WidgetFamily::systemExtraLarge};
  auto entry = host::chooseEntry(widget, configuration.value(), drawing.family,
                                      host::EntrySource::timeline, std::nullopt, kNow);
  const auto options = host::renderOptions(widget, entry.value(), drawing);
  auto laidOut = host::layOutEntry(widget, entry.value(), drawing);
  (void)ui::renderPNG(laidOut.value(), options);  // buffers and caches settle
  const long before = minorFaults();
  for (auto _ : state) {
    auto png = ui::renderPNG(laidOut.value(), options);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["faults"] = static_cast<double>(minorFaults() - before) / static_cast<double>(state.iterations());
  foundation::Date::setFixedNow(std::nullopt);
}
BENCHMARK(DrawCalendarExtraLarge)->Unit(benchmark::kMillisecond);

void ScalingToDos(benchmark::State& state) {
  widgetRound(state, "VelloquinToDos", static_cast<int>(state.range(0)), true);
}
BENCHMARK(ScalingToDos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ScalingCalendar(benchmark::State& state) {
  widgetRound(state, "VelloquinKalender", static_cast<int>(state.range(0)), true);
}
BENCHMARK(ScalingCalendar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ScalingDecode(benchmark::State& state) {
  const auto items = static_cast<int>(state.range(0));
  const std::string& bytes = snapshotOf(items);
  const CpuTimer timer;
  for (auto _ : state) {
    auto snapshot = velloquin::decodeSnapshot(bytes);
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["us_per_item"] = timer.perIteration(state) * 1e6 / items;
}
BENCHMARK(ScalingDecode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::useBerlinTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
