// The overlay's ticks by key (task id, or note id + "#" + checkbox index): one sorted,
// contiguous list, looked up by binary search without making a key string. Copies share
// the list until one of them changes it, so handing the overlay to every widget of a
// round copies nothing. A long list is indexed by key the first time it is searched, and
// the index is shared with the list: looking up every task of a large snapshot then costs
// one hash each. Reads like a map of key to `LocalToggle`.
//
//   ToggleTable ticks = {{"t1", LocalToggle{true, 1000, "A1"}}};
//   ticks["t2"] = LocalToggle{false, 2000, "A2"};
//   if (auto found = ticks.find(id); found != ticks.end()) use(found->second);
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velloquin {

/// One ticked state: done for a task, ticked for a note checkbox.
struct LocalToggle {
  bool value = false;
  double t = 0;  // ms since 1970, the action file's "t"
  std::string action;  // id of the action file carrying the same action
  friend bool operator==(const LocalToggle&, const LocalToggle&) = default;
};

class ToggleTable {
 public:
  using value_type = std::pair<std::string, LocalToggle>;
  using const_iterator = std::vector<value_type>::const_iterator;
  using iterator = std::vector<value_type>::iterator;

  ToggleTable() = default;
  /// Of a key given twice the last value counts.
  ToggleTable(std::initializer_list<value_type> entries) : ToggleTable(std::vector<value_type>(entries)) {}
  explicit ToggleTable(std::vector<value_type> entries);

  const_iterator begin() const { return entries().begin(); }
  const_iterator end() const { return entries().end(); }
  std::size_t size() const { return entries().size(); }
  bool empty() const { return entries().empty(); }

  const_iterator find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != end(); }
  /// Throws std::out_of_range when the key is not there, as a map does.
  const LocalToggle& at(std::string_view key) const;
  /// The toggle under `key`, added (default) when missing.
  LocalToggle& operator[](std::string_view key);

  /// Removes every entry for which `drop(entry)` holds; order stays.
  template <class Drop>
  void eraseIf(Drop&& drop) {
    if (std::none_of(begin(), end(), drop)) return;  // a shared list stays shared
    std::erase_if(owned(), std::forward<Drop>(drop));
  }

  friend bool operator==(const ToggleTable& a, const ToggleTable& b) { return a.entries() == b.entries(); }

 private:
  /// The list and, once a long one has been searched, its index: never changed while shared.
  struct Shared {
    std::vector<value_type> entries;
    mutable std::once_flag indexing;
    mutable std::unordered_map<std::string_view, std::uint32_t> byKey;  // views keys in `entries`
    mutable std::atomic<bool> indexed{false};
  };

  const std::vector<value_type>& entries() const {
    static const std::vector<value_type> none;
    return shared_ ? shared_->entries : none;
  }
  /// The list, made this table's own first when others share it.
  std::vector<value_type>& owned();
  const_iterator lowerBound(std::string_view key) const {
    return std::lower_bound(begin(), end(), key,
                            [](const value_type& entry, std::string_view k) { return entry.first < k; });
  }

  std::shared_ptr<Shared> shared_;
};

}  // namespace velloquin
