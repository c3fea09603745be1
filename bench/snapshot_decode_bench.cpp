// Decoding throughput and peak memory for a large, realistic snapshot (about 10 MB:
// thousands of tasks, notes with many blocks, events and cards).
//
//   build/bench/snapshot_decode_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
// reports bytes_per_second and peak_ratio: the most heap memory one decode holds at
// once, as a multiple of the file size (counted by this program's operator new).
// Timings move with the machine's load; instruction counts do not:
//   valgrind --tool=callgrind --toggle-collect='velloquin::decodeSnapshot(*'
//       build/bench/snapshot_decode_bench --benchmark_min_time=0.01
// (one command line) counts two decodes: one timed, one for the peak.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "data/snapshot_decoding.hpp"

namespace {

// Heap counting is on only around the one decode whose peak is measured, so the timed
// decodes pay nothing for it. Counts start at zero there; a block allocated before and
// freed during the measured decode would make them dip below zero.
std::atomic<bool> counting{false};
std::atomic<std::ptrdiff_t> heapInUse{0};
std::atomic<std::ptrdiff_t> heapPeak{0};

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    const std::ptrdiff_t now = heapInUse += static_cast<std::ptrdiff_t>(malloc_usable_size(p));
    std::ptrdiff_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  if (counting.load(std::memory_order_relaxed)) {
    heapInUse -= static_cast<std::ptrdiff_t>(malloc_usable_size(p));
  }
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::string realisticSnapshot() {
  nlohmann::json doc = {{"v", 1}, {"generatedAt", 1741386600000.0}, {"appVersion", "3.4.1"}};
  auto& tasks = doc["tasks"] = nlohmann::json::array();
  for (int i = 0; i < 16000; ++i) {
    tasks.push_back({{"id", "task-" + std::to_string(i)},
                     {"title", "Literaturliste für Kapitel " + std::to_string(i % 40) + " ergänzen"},
                     {"boardId", "board-" + std::to_string(i % 12)},
                     {"project", "Masterarbeit Stadtsoziologie"},
                     {"icon", "📚"},
                     {"done", i % 3 == 0},
                     {"due", "2025-03-" + std::to_string(10 + i % 18)},
                     {"prio", i % 4},
                     {"order", i * 1.5},
                     {"check", {i % 5, 5}},
                     {"mine", i % 7 != 0}});
  }
  auto& notes = doc["notes"] = nlohmann::json::array();
  for (int i = 0; i < 1200; ++i) {
    nlohmann::json blocks = nlohmann::json::array();
    for (int b = 0; b < 40; ++b) {
      if (b % 10 == 0) blocks.push_back({{"k", "h"}, {"x", "Abschnitt " + std::to_string(b)}, {"l", 2}});
      else if (b % 3 == 0) blocks.push_back({{"k", "todo"}, {"x", "Quelle prüfen und zitieren"}, {"c", b % 2 == 0}, {"i", b}});
      else blocks.push_back({{"k", "p"}, {"x", "Die Gentrifizierung innerstädtischer Quartiere zeigt sich in steigenden Mieten."}});
    }
    notes.push_back({{"id", "note-" + std::to_string(i)}, {"title", "Notiz " + std::to_string(i)},
                     {"folder", "Seminar"}, {"pinned", i % 9 == 0}, {"updatedAt", 1741300000000.0 + i},
                     {"blocks", blocks}});
  }
  auto& events = doc["events"] = nlohmann::json::array();
  for (int i = 0; i < 4000; ++i) {
    events.push_back({{"id", "ev-" + std::to_string(i)}, {"kind", "event"}, {"title", "Sprechstunde"},
                      {"start", "2025-03-07T10:00"}, {"end", "2025-03-07T11:30"},
                      {"color", "#4F7CAC"}, {"location", "Raum 2.014"}});
  }
  auto& cards = doc["learn"]["cards"] = nlohmann::json::array();
  for (int i = 0; i < 9000; ++i) {
    cards.push_back({{"id", "card-" + std::to_string(i)}, {"deck", "Methoden"}, {"type", "qa"},
                     {"front", "Was misst der Gini-Koeffizient?"},
                     {"back", "Die Ungleichverteilung, etwa von Einkommen."},
                     {"due", 1741386600000.0 + i * 1000}, {"isNew", i % 4 == 0},
                     {"srs", {{"i", 3.5}, {"e", 2.5}, {"r", 2}}}});
  }
  return doc.dump();
}

void DecodeSnapshot(benchmark::State& state) {
  const std::string bytes = realisticSnapshot();
  for (auto _ : state) {
    auto snapshot = velloquin::decodeSnapshot(bytes);
    benchmark::DoNotOptimize(snapshot);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;

  // Peak heap of one decode beyond what was in use before it (the input itself excluded).
  heapInUse = 0;
  heapPeak = 0;
  counting = true;
  {
    auto snapshot = velloquin::decodeSnapshot(bytes);
    benchmark::DoNotOptimize(snapshot);
  }
  counting = false;
  state.counters["peak_ratio"] =
      static_cast<double>(heapPeak.load()) / static_cast<double>(bytes.size());
}
BENCHMARK(DecodeSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
