// How a row too narrow for everything in it gives way. A name in it (a title, a project,
// a place) is cut first, but not before its first word; when even that no longer fits,
// the row's secondary items (an emoji, a check-list count, a place, a context) are left
// out one by one, in the order given; only then is the name cut further. Times, due
// texts, counts and figures are `keyText`: kept whole, so they are never what is cut.
//
//   velloquin::YieldingRow(2, [&](const velloquin::RowFit& fit) {
//     return ui::HStack({fit.name(title), ui::Spacer(4),
//                        fit.shows(0) ? icon : ui::EmptyView(),
//                        fit.shows(1) ? count : ui::EmptyView(),
//                        velloquin::keyText(due)});
//   });
#pragma once

#include <cstddef>
#include <functional>

#include "platform/ui/view.hpp"

namespace velloquin {

/// What a row built for `YieldingRow` leaves out.
struct RowFit {
  /// Secondary items left out: the first `dropped` of them.
  std::size_t dropped = 0;
  /// Nothing is left to drop: the name may be cut anywhere.
  bool lastResort = false;

  bool shows(std::size_t secondaryItem) const { return secondaryItem >= dropped; }
  /// A name that keeps its first word unless nothing else is left to give way.
  ui::View name(const ui::View& text) const {
    return lastResort || text.isEmpty() ? text : text.keepsFirstWord();
  }
};

/// The fullest version of a row (`row(fit)`) that fits the width offered, from all of its
/// `secondaryItems` shown to none shown, and that with its name cut anywhere when none fits.
ui::View YieldingRow(std::size_t secondaryItems, const std::function<ui::View(const RowFit&)>& row);

/// A time, due text, count or figure: at its whole width whatever the row offers.
inline ui::View keyText(const ui::View& text) { return text.isEmpty() ? text : text.fixedSize(true, false); }

}  // namespace velloquin
