// One earlier paper or note of the Continue widget, as a link that opens it: a kind
// symbol, the title and, when detailed, its context (or last heading) and a paper's
// percentage.
//
//   velloquin::continue_::RecentRow{.item = entry.items[1], .detailed = true};
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/ui.hpp"
#include "widgets/continue/work_item.hpp"

namespace velloquin::continue_ {

struct RecentRow {
  WorkItem item;
  bool detailed = false;

  /// The whole percentage of a fraction, halves away from zero (0.125 → 13); none when
  /// it does not fit a whole number.
  static std::optional<std::int64_t> percent(double fraction);

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::continue_
