#include "host/memory_return.hpp"

#include <malloc.h>

#include <algorithm>

#include "platform/foundation/json_on_demand.hpp"

namespace host {

void MemoryReturn::roundRan(foundation::Date now) {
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

std::optional<foundation::Date> MemoryReturn::dueDate() const {
  if (!lastRound_) return std::nullopt;
  return lastRound_->addingSeconds(static_cast<double>(kIdle.count()));
}

bool MemoryReturn::giveBackIfDue(foundation::Date now) {
  const auto due = dueDate();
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
