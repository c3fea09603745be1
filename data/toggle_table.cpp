#include "data/toggle_table.hpp"

#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace velloquin {

const LocalToggle& ToggleTable::at(std::string_view key) const {
  const auto found = find(key);
  if (found == end()) throw std::out_of_range("no toggle under this key");
  return found->second;
}

LocalToggle& ToggleTable::operator[](std::string_view key) {
  const std::ptrdiff_t index = lowerBound(key) - begin();
  std::vector<value_type>& list = owned();
  const auto at = list.begin() + index;
  if (at != list.end() && at->first == key) return at->second;
  return list.insert(at, value_type{std::string(key), LocalToggle{}})->second;
}

namespace {

// Below this a binary search costs about what hashing the key does.
constexpr std::size_t kIndexFrom = 64;

}  // namespace

ToggleTable::const_iterator ToggleTable::find(std::string_view key) const {
  if (size() < kIndexFrom) {
    const auto at = lowerBound(key);
    return at != end() && at->first == key ? at : end();
  }
  const Shared& shared = *shared_;
  std::call_once(shared.indexing, [&] {
    shared.byKey.reserve(shared.entries.size());
    for (std::size_t i = 0; i < shared.entries.size(); ++i) {
      shared.byKey.emplace(shared.entries[i].first, static_cast<std::uint32_t>(i));
    }
    shared.indexed.store(true, std::memory_order_release);
  });
  const auto found = shared.byKey.find(key);
  return found == shared.byKey.end() ? end() : begin() + found->second;
}

std::vector<ToggleTable::value_type>& ToggleTable::owned() {
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
  } else if (shared_.use_count() > 1) {
    auto copy = std::make_shared<Shared>();
    copy->entries = shared_->entries;
    shared_ = std::move(copy);
  } else if (shared_->indexed.load(std::memory_order_acquire)) {
    // The index would no longer match once the list changes: the list moves on without it.
    auto fresh = std::make_shared<Shared>();
    fresh->entries = std::move(shared_->entries);
    shared_ = std::move(fresh);
  }
  return shared_->entries;
}

ToggleTable::ToggleTable(std::vector<value_type> entries) {
  if (entries.empty()) return;
  // Writers list keys in order already; only then is nothing to do.
  const auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
  const auto sameKey = [](const value_type& a, const value_type& b) { return a.first == b.first; };
  if (!std::is_sorted(entries.begin(), entries.end(), byKey) ||
      std::adjacent_find(entries.begin(), entries.end(), sameKey) != entries.end()) {
    // Positions are sorted, not the entries: moving those around costs far more.
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return entries[a].first < entries[b].first; });
    // Of a run of equal keys the last stays.
    std::vector<value_type> kept;
    kept.reserve(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i + 1 < order.size() && entries[order[i]].first == entries[order[i + 1]].first) continue;
      kept.push_back(std::move(entries[order[i]]));
    }
    entries = std::move(kept);
  }
  shared_ = std::make_shared<Shared>();
  shared_->entries = std::move(entries);
}

}  // namespace velloquin
