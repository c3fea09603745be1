// A small filled circle in a given colour; it needs no palette.
//
//   velloquin::Dot{.color = colorFromHex(event.color).value_or(p.accent), .size = 3.5};
#pragma once

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct Dot {
  ui::Color color;
  double size = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
