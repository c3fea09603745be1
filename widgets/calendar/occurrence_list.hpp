// The occurrences of one calendar snapshot, made once and never changed, shared by all
// entries of a timeline, with an index that finds the occurrences touching a span of
// time without looking at the others.
//
//   OccurrenceList list = std::vector<Occurrence>{…};    // snapshot order
//   for (std::size_t i : list.touching(dayStart, dayEnd)) use(list[i]);
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/foundation/date.hpp"
#include "widgets/calendar/occurrence.hpp"

namespace velloquin::calendar {

class OccurrenceList {
 public:
  OccurrenceList();
  OccurrenceList(std::vector<Occurrence> occurrences);  // NOLINT: a list reads as its items
  OccurrenceList(std::initializer_list<Occurrence> occurrences)
      : OccurrenceList(std::vector<Occurrence>(occurrences)) {}

  const std::vector<Occurrence>& items() const { return shared_->items; }
  operator const std::vector<Occurrence>&() const { return shared_->items; }  // NOLINT
  auto begin() const { return shared_->items.begin(); }
  auto end() const { return shared_->items.end(); }
  std::size_t size() const { return shared_->items.size(); }
  bool empty() const { return shared_->items.empty(); }
  const Occurrence& front() const { return shared_->items.front(); }
  const Occurrence& operator[](std::size_t i) const { return shared_->items[i]; }

  /// Positions of the occurrences with start < `to` and end > `from`, ascending.
  std::vector<std::size_t> touching(foundation::Date from, foundation::Date to) const;

  /// Whether `other` is this very list (a copy of it), not merely an equal one.
  bool sameList(const OccurrenceList& other) const { return shared_ == other.shared_; }

  friend bool operator==(const OccurrenceList& a, const OccurrenceList& b) { return a.items() == b.items(); }

 private:
  struct Shared {
    std::vector<Occurrence> items;
    /// Positions of the items lasting at most `kShort`, by start.
    std::vector<std::size_t> shortByStart;
    /// Positions of the longer ones, which any span may touch.
    std::vector<std::size_t> longer;
  };
  std::shared_ptr<const Shared> shared_;
};

}  // namespace velloquin::calendar
