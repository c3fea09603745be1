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

#include "bench/big_snapshot.hpp"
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
// This is the replacement pair itself: what the new above took from malloc goes back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  if (counting.load(std::memory_order_relaxed)) {
    heapInUse -= static_cast<std::ptrdiff_t>(malloc_usable_size(p));
  }
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

void DecodeSnapshot(benchmark::State& state) {
  const std::string bytes = bench::generatedSnapshot();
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
