#include "widgets/calendar/occurrence_list.hpp"

#include <algorithm>

namespace velloquin::calendar {
namespace {

// Items up to two days long are found by their start; a span of time can only be touched
// by those starting less than this before it.
constexpr double kShortSeconds = 2 * 86400.0;

}  // namespace

OccurrenceList::OccurrenceList() : OccurrenceList(std::vector<Occurrence>{}) {}

OccurrenceList::OccurrenceList(std::vector<Occurrence> occurrences) {
  auto shared = std::make_shared<Shared>();
  shared->items = std::move(occurrences);
  for (std::size_t i = 0; i < shared->items.size(); ++i) {
    const Occurrence& occ = shared->items[i];
    const bool isShort = occ.end.secondsSince1970 - occ.start.secondsSince1970 <= kShortSeconds;
    (isShort ? shared->shortByStart : shared->longer).push_back(i);
  }
  std::stable_sort(shared->shortByStart.begin(), shared->shortByStart.end(),
                   [&](std::size_t a, std::size_t b) { return shared->items[a].start < shared->items[b].start; });
  shared_ = std::move(shared);
}

std::vector<std::size_t> OccurrenceList::touching(foundation::Date from, foundation::Date to) const {
  const auto& items = shared_->items;
  const auto& byStart = shared_->shortByStart;
  const auto startsBefore = [&](std::size_t i, foundation::Date moment) { return items[i].start < moment; };
  // A short item starting kShort or more before `from` has ended by then.
  const auto first = std::lower_bound(byStart.begin(), byStart.end(), from.addingSeconds(-kShortSeconds),
                                      startsBefore);
  const auto last = std::lower_bound(first, byStart.end(), to, startsBefore);
  std::vector<std::size_t> found;
  for (auto it = first; it != last; ++it) {
    if (items[*it].end > from) found.push_back(*it);
  }
  for (const std::size_t i : shared_->longer) {
    if (items[i].start < to && items[i].end > from) found.push_back(i);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace velloquin::calendar
