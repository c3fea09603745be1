// A thin separator line, 0.5 points high, as wide as it is offered.
//
//   ui::VStack({.spacing = 8}, {header, velloquin::Hairline{}, rows});
#pragma once

#include "platform/ui/view.hpp"

namespace velloquin {

struct Hairline {
  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
