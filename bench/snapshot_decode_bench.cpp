// Decoding throughput and peak memory for large, realistic snapshots (about 1, 10 and
// 100 MB: thousands of tasks, notes with many blocks, events and cards), beside
// simdjson's own On-Demand walk that reads every value of the same bytes, and the
// overlay's decoding of many toggles as an object against the same entries as a list.
// Both read their bytes padded for the parser, as they are given: the walk from a padded
// copy, the decode from the thread's reading buffer that the host reads snapshot files
// into (a decode of bytes held elsewhere copies them there first, about 5 % more time).
//
//   build/bench/snapshot_decode_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only
// DecodeSnapshot reports decode_MBps, walk_MBps and their ratio decode_per_walk (each
// iteration times one decode and one walk, so both see the same machine load), and
// peak_ratio: the most heap memory one decode holds at once, as a multiple of the file
// size (counted by this program's operator new), with the thread's parser already
// sized; peak_ratio_cold counts a first decode on a new thread, parser buffers included.
// OverlayDecode reports object_ms, array_ms and object_per_array.
// Instruction counts do not move with the load:
//   valgrind --tool=callgrind --toggle-collect='velloquin::decodeSnapshot(*'
//       build/bench/snapshot_decode_bench --benchmark_filter=DecodeSnapshot/MB:1/ --benchmark_min_time=0.01
// (divide by the calls to decodeSnapshot and the file size; the walk is `walk` plus `stage1`).
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "bench/big_snapshot.hpp"
#include "data/local_state.hpp"
#include "data/snapshot_decoding.hpp"
#include "platform/foundation/json_on_demand.hpp"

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

/// About `megabytes` MB.
std::string realisticSnapshot(int megabytes) {
  return bench::generatedSnapshot(
      {.tasks = 1600 * megabytes, .notes = 120 * megabytes, .events = 400 * megabytes, .cards = 900 * megabytes});
}

/// `bytes` where the host has a snapshot when it decodes one: read from a file into this
/// thread's reading buffer. They stay there while this thread reads no other file.
std::string_view readAsTheHostDoes(const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("velloquin-decode-bench-" + std::to_string(::getpid()) + ".json");
  std::ofstream(path, std::ios::binary) << bytes;
  foundation::FileIdentity identity;
  const auto read = foundation::json::readFileForParsing(path, identity);
  std::filesystem::remove(path);
  if (!read || read.value() != bytes) throw std::runtime_error("snapshot not read back");
  return read.value();
}

/// simdjson's own walk of a value, reading every scalar: the floor for any decoder of it.
std::size_t walk(simdjson::ondemand::value value) {
  std::size_t seen = 1;
  switch (value.type().value()) {
    case simdjson::ondemand::json_type::object:
      for (auto field : value.get_object()) {
        seen += field.unescaped_key().value().size();
        seen += walk(field.value());
      }
      break;
    case simdjson::ondemand::json_type::array:
      for (auto element : value.get_array()) seen += walk(element.value());
      break;
    case simdjson::ondemand::json_type::string: seen += value.get_string().value().size(); break;
    case simdjson::ondemand::json_type::number: seen += value.get_double().value() > 0; break;
    case simdjson::ondemand::json_type::boolean: seen += value.get_bool().value(); break;
    case simdjson::ondemand::json_type::null: seen += value.is_null().value(); break;
  }
  return seen;
}

std::size_t walkDocument(simdjson::ondemand::parser& parser, const simdjson::padded_string& bytes) {
  simdjson::ondemand::document document = parser.iterate(bytes);
  return walk(document.get_value().value());
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename Run>
double peakRatio(const std::string& bytes, Run run) {
  heapInUse = 0;
  heapPeak = 0;
  counting = true;
  run();
  counting = false;
  return static_cast<double>(heapPeak.load()) / static_cast<double>(bytes.size());
}

void DecodeSnapshot(benchmark::State& state) {
  const std::string bytes = realisticSnapshot(static_cast<int>(state.range(0)));
  const simdjson::padded_string padded(bytes);
  const std::string_view fromFile = readAsTheHostDoes(bytes);
  simdjson::ondemand::parser parser;
  double decodeSeconds = 0;
  double walkSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto snapshot = velloquin::decodeSnapshot(fromFile);
    benchmark::DoNotOptimize(snapshot);
    const auto decoded = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(walkDocument(parser, padded));
    decodeSeconds += seconds(decoded - start);
    walkSeconds += seconds(std::chrono::steady_clock::now() - decoded);
  }
  const double megabytes = static_cast<double>(bytes.size()) / 1e6 * static_cast<double>(state.iterations());
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["decode_MBps"] = megabytes / decodeSeconds;
  state.counters["walk_MBps"] = megabytes / walkSeconds;
  state.counters["decode_per_walk"] = walkSeconds / decodeSeconds;

  // Peak heap of one decode beyond what was in use before it (the input itself excluded).
  state.counters["peak_ratio"] = peakRatio(bytes, [&] {
    auto snapshot = velloquin::decodeSnapshot(fromFile);
    benchmark::DoNotOptimize(snapshot);
  });
  state.counters["peak_ratio_cold"] = peakRatio(bytes, [&] {
    std::thread([&] {
      auto snapshot = velloquin::decodeSnapshot(bytes);
      benchmark::DoNotOptimize(snapshot);
    }).join();
  });
}
BENCHMARK(DecodeSnapshot)->ArgName("MB")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2);
// A 100 MB decode takes about a second; a few rounds are enough, and the first must not count alone.
BENCHMARK(DecodeSnapshot)->ArgName("MB")->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);

/// An overlay whose `tasks` toggles stand as an object with `count` keys, or the same
/// entries as `reviews` in a list.
std::string overlay(int count, bool asObject) {
  std::string text = asObject ? R"({"tasks":{)" : R"({"reviews":[)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    const std::string id = "task-" + std::to_string(i * 7919 % 100003);
    text += asObject ? "\"" + id + "\":{\"value\":true,\"t\":1741386600000,\"action\":\"a-" + std::to_string(i) + "\"}"
                     : "{\"card\":\"" + id + "\",\"g\":1,\"t\":1741386600000,\"action\":\"a-" +
                           std::to_string(i) + "\",\"wasNew\":false}";
  }
  return text + (asObject ? "}}" : "]}");
}

void OverlayDecode(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string object = overlay(count, true);
  const std::string array = overlay(count, false);
  double objectSeconds = 0;
  double arraySeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto fromObject = velloquin::LocalState::decode(object);
    const auto between = std::chrono::steady_clock::now();
    auto fromArray = velloquin::LocalState::decode(array);
    const auto end = std::chrono::steady_clock::now();
    if (fromObject.tasks.size() != static_cast<std::size_t>(count) ||
        fromArray.reviews.size() != static_cast<std::size_t>(count)) {
      state.SkipWithError("overlay entries lost");
      return;
    }
    objectSeconds += seconds(between - start);
    arraySeconds += seconds(end - between);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["object_ms"] = objectSeconds / n * 1e3;
  state.counters["array_ms"] = arraySeconds / n * 1e3;
  state.counters["object_per_array"] = objectSeconds / arraySeconds;
}
BENCHMARK(OverlayDecode)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
