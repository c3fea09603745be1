// What every widget shows when no snapshot can be read: an invitation to open the app,
// and below it, small, the store's diagnosis of what is missing, asked afresh each time
// the view is laid out.
//
//   if (!data.snapshot) return velloquin::NotConnected{.compact = family == ui::WidgetFamily::systemSmall};
#pragma once

#include "platform/ui/view.hpp"

namespace velloquin {

struct NotConnected {
  /// No message line, and room for one more diagnosis line instead.
  bool compact = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
