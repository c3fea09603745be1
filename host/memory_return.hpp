// When a long-lived host gives the memory it freed back to the system.
//
// Rounds over a large snapshot reuse what the last one left: the reading thread's parser
// and buffer, and the heap's freed blocks (the decode's temporaries, the timelines
// replaced). Given back after every round, all of it would be faulted in again at the
// next, page by page. So it is given back only once no round has run for `kIdle`, or at
// once when the snapshot shrank far (the room kept for the old one would stay unused).
// Rounds and the giving back belong to one thread: the reading buffers are its own.
// Idle time is counted on the steady clock: the widgets' clock may stand still (`--now`).
//
//   MemoryReturn memory;
//   memory.roundRan(MemoryReturn::Clock::now());          // after a round that read files
//   memory.giveBackIfDue(MemoryReturn::Clock::now());     // when the host wakes without a round
//   if (auto due = memory.dueAt()) wakeNoLaterThan(*due);
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace host {

class MemoryReturn {
 public:
  using Clock = std::chrono::steady_clock;

  /// How long the host goes without a round before it gives memory back.
  static constexpr std::chrono::seconds kIdle{30};

  /// A round that read files ended at `now`; gives back at once when what this thread
  /// keeps for reading fell to less than a quarter of the most it kept since the last
  /// giving back (the snapshot shrank far).
  void roundRan(Clock::time_point now);
  /// Whether the last round found the snapshot shrunk far.
  bool lastRoundShrank() const { return lastRoundShrank_; }

  /// When memory is given back unless a round comes first; absent when nothing is kept.
  std::optional<Clock::time_point> dueAt() const;
  /// Gives back when `now` has reached the due time; true when it did.
  bool giveBackIfDue(Clock::time_point now);
  /// Gives back now: this thread's reading buffers and the heap's free pages.
  void giveBack();

 private:
  std::optional<Clock::time_point> lastRound_;  // since the last giving back
  std::size_t mostKept_ = 0;
  bool lastRoundShrank_ = false;
};

}  // namespace host
