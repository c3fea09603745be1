/*
 * Numbers each outermost round on a thread from one process-wide counter; nested rounds join it,
 * and only the outermost resets it to 0.
 */
#include "platform/foundation/read_round.hpp"

#include <atomic>

namespace foundation {
namespace {

std::atomic<std::uint64_t> gLastRound{0};
thread_local std::uint64_t tOpenRound = 0;

}  // namespace

ReadRound::ReadRound() : outermost_(tOpenRound == 0) {
  if (outermost_) tOpenRound = ++gLastRound;
}

ReadRound::~ReadRound() {
  if (outermost_) tOpenRound = 0;
}

std::uint64_t ReadRound::current() { return tOpenRound; }

}  // namespace foundation
