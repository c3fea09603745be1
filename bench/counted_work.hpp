// Marks the work a benchmark measures, for instruction counts that the machine's load does
// not move. Run one row under callgrind with collection off at the start:
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench/widget_round_bench
//       --benchmark_filter='DesktopTickSixWidgets/MB:10' --benchmark_min_time=0.01   (one line)
//
// and divide the instructions counted by the iterations reported. Marks count only the
// thread that sets them. Without valgrind's header installed, or outside valgrind, they
// do nothing.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_TOGGLE_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_TOGGLE_COUNTING() \
  do {                          \
  } while (false)
#endif

namespace bench {

/// Counts the instructions of this thread while it lives.
class CountedWork {
 public:
  CountedWork() { BENCH_TOGGLE_COUNTING(); }
  ~CountedWork() { BENCH_TOGGLE_COUNTING(); }
  CountedWork(const CountedWork&) = delete;
  CountedWork& operator=(const CountedWork&) = delete;
};

}  // namespace bench
