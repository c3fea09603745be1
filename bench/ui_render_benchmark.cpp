// Drawing a medium widget-sized view tree (about 60 elements) to PNG at scale 2, with
// the text cache warm (a host redrawing the same texts) and cold (every text shaped
// afresh). Reports the element count and peak memory beside the times.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/layout/text_engine.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/testing/sample_views.hpp"
#include "data/samples.hpp"
#include "data/widget_data.hpp"
#include "intents/calendar_config_intent.hpp"
#include "widgets/calendar/calendar_widget_view.hpp"

namespace {

ui::RenderOptions mediumOptions() {
  ui::RenderOptions o;
  o.size = {364, 170};
  o.scale = 2;
  o.family = ui::WidgetFamily::systemMedium;
  o.entryDate = foundation::Date{1.7e9};
  return o;
}

void report(benchmark::State& state, const ui::LaidOutWidget& w) {
  const auto elements = ui::findAll(w.root, [](const ui::Element&) { return true; });
  state.counters["elements"] = static_cast<double>(elements.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// Lays `view` out and draws it to PNG once per iteration; `coldCache` shapes every text afresh.
void drawToPNG(benchmark::State& state, const ui::View& view, const ui::RenderOptions& o, bool coldCache) {
  ui::LaidOutWidget last;
  for (auto _ : state) {
    if (coldCache) ui::layout::clearTextCache();
    last = ui::layoutWidget(view, o);
    auto png = ui::renderPNG(last, o);
    benchmark::DoNotOptimize(png.data());
  }
  report(state, last);
}

void BM_MediumToPNG_WarmCache(benchmark::State& state) {
  drawToPNG(state, ui::samples::mediumComposition(), mediumOptions(), false);
}
BENCHMARK(BM_MediumToPNG_WarmCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MediumToPNG_ColdCache(benchmark::State& state) {
  drawToPNG(state, ui::samples::mediumComposition(), mediumOptions(), true);
}
BENCHMARK(BM_MediumToPNG_ColdCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The real medium Calendar (date, week strip and agenda, about 65 elements) from the
// sample, with the text cache cold: the case a host meets after a reload.
void BM_MediumCalendarWidgetToPNG(benchmark::State& state) {
  const ui::RenderOptions o = mediumOptions();
  const foundation::Date now = *o.entryDate;
  const velloquin::WidgetData data{velloquin::Samples::snapshot(now), velloquin::LocalState{}, true};
  const ui::View view = velloquin::calendar::CalendarWidgetView{
      velloquin::calendar::CalendarEntry::make(data, velloquin::CalendarConfigIntent(), now)};
  drawToPNG(state, view, o, true);
}
BENCHMARK(BM_MediumCalendarWidgetToPNG)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
