// What every widget shows when no snapshot can be read: an invitation to open the app,
// and below it, small, the diagnosis of what is missing that came with the entry (worked
// out where the snapshot was read, never while the view is laid out).
//
//   if (!entry.connected) return velloquin::NotConnected{.diagnosis = entry.diagnosis, .compact = small};
#pragma once

#include <string>

#include "platform/ui/view.hpp"

namespace velloquin {

struct NotConnected {
  std::string diagnosis = {};
  /// No message line, and room for one more diagnosis line instead.
  bool compact = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
