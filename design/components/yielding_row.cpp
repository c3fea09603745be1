/*
 * Builds each candidate of a row, fullest first, and lets ViewThatFits pick one along the
 * horizontal axis.
 */
#include "design/components/yielding_row.hpp"

#include <vector>

#include "platform/ui/controls.hpp"

namespace velloquin {

ui::View YieldingRow(std::size_t secondaryItems, const std::function<ui::View(const RowFit&)>& row) {
  std::vector<ui::View> candidates;
  for (std::size_t dropped = 0; dropped <= secondaryItems; ++dropped) {
    candidates.push_back(row(RowFit{.dropped = dropped, .lastResort = false}));
  }
  // The extra last-resort candidate drops every item; with secondaryItems 2 the list holds four
  // candidates.
  candidates.push_back(row(RowFit{.dropped = secondaryItems, .lastResort = true}));
  return ui::ViewThatFits(ui::Axis::horizontal, std::move(candidates));
}

}  // namespace velloquin
