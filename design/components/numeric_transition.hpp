// Count figures roll to a changed value instead of cross-fading.
//
//   velloquin::numericTransition(ui::Text(fmt::format("{}", open)));
#pragma once

#include "platform/ui/view.hpp"

namespace velloquin {

inline ui::View numericTransition(const ui::View& view) {
  return view.contentTransitionNumericText();
}

}  // namespace velloquin
