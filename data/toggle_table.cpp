#include "data/toggle_table.hpp"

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

std::vector<ToggleTable::value_type>& ToggleTable::owned() {
  if (!entries_) {
    entries_ = std::make_shared<std::vector<value_type>>();
  } else if (entries_.use_count() > 1) {
    entries_ = std::make_shared<std::vector<value_type>>(*entries_);
  }
  return *entries_;
}

ToggleTable::ToggleTable(std::vector<value_type> entries) {
  if (entries.empty()) return;
  // Writers list keys in order already; only then is nothing to do.
  const auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
  const auto sameKey = [](const value_type& a, const value_type& b) { return a.first == b.first; };
  if (!std::is_sorted(entries.begin(), entries.end(), byKey) ||
      std::adjacent_find(entries.begin(), entries.end(), sameKey) != entries.end()) {
    std::stable_sort(entries.begin(), entries.end(), byKey);
    // Of a run of equal keys the last stays.
    std::vector<value_type> kept;
    kept.reserve(entries.size());
    for (auto& entry : entries) {
      if (!kept.empty() && kept.back().first == entry.first) {
        kept.back() = std::move(entry);
      } else {
        kept.push_back(std::move(entry));
      }
    }
    entries = std::move(kept);
  }
  entries_ = std::make_shared<std::vector<value_type>>(std::move(entries));
}

}  // namespace velloquin
