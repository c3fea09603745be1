#include "host/memory_return.hpp"

#include <malloc.h>

#include <algorithm>

#include "platform/foundation/json_on_demand.hpp"

namespace host {

void MemoryReturn::roundRan(Clock::time_point now) {
  lastRound_ = now;
  const std::size_t kept = foundation::json::threadBufferBytes();
  // The reading buffers fit themselves to a snapshot a quarter the size or less.
  lastRoundShrank_ = kept < mostKept_ / 4;
  if (lastRoundShrank_) {
    giveBack();
    lastRound_ = now;  // what this round read is kept again
  }
  mostKept_ = std::max(mostKept_, kept);
}

std::optional<MemoryReturn::Clock::time_point> MemoryReturn::dueAt() const {
  if (!lastRound_) return std::nullopt;
  return *lastRound_ + kIdle;
}

bool MemoryReturn::giveBackIfDue(Clock::time_point now) {
  const auto due = dueAt();
  if (!due || now < *due) return false;
  giveBack();
  return true;
}

void MemoryReturn::giveBack() {
  foundation::json::releaseThreadBuffers();
  ::malloc_trim(0);
  lastRound_.reset();
  mostKept_ = 0;
}

}  // namespace host
