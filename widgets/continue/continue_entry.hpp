// The Continue widget's entry: the newest papers and notes to pick up again.
//
//   ContinueEntry e = ContinueEntry::make(WidgetData::load(false));
//   for (const WorkItem& item : e.items) …  // at most six, newest first
#pragma once

#include <cstddef>
#include <vector>

#include "data/widget_data.hpp"
#include "platform/foundation/date.hpp"
#include "widgets/continue/work_item.hpp"

namespace velloquin::continue_ {

struct ContinueEntry {
  static constexpr std::size_t kMaxItems = 6;

  foundation::Date date;
  /// Newest first; undated items last.
  std::vector<WorkItem> items;
  /// False when no snapshot could be read.
  bool connected = false;
  /// Without a snapshot: why, in German.
  std::string diagnosis = {};

  /// Dated at the current time (`foundation::Date::now()`).
  static ContinueEntry make(const WidgetData& data);
};

}  // namespace velloquin::continue_
