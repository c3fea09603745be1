// How many rows a list had to leave out, "+ 3 weitere", under the list or beside its
// label, so a cut list never reads as complete. Nothing at all when none was left out.
//
//   velloquin::MoreRows{.count = hidden};                  // "+ 3 weitere"
//   velloquin::MoreRows{.count = hidden, .inApp = true};   // "+ 3 weitere in Velloquin"
#pragma once

#include <cstdint>

#include "platform/ui/view.hpp"

namespace velloquin {

struct MoreRows {
  /// Rows left out; below 1 the line is not drawn.
  std::int64_t count = 0;
  /// Points to the app, where the rest can be seen.
  bool inApp = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
