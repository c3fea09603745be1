// An occurrence's own colour as the Calendar views draw it: its colour text in full
// colour (the accent when that is no colour), the platform's primary colour when the
// host tints the widget.
//
//   ui::Color bar = ownColor(occ, p);
#pragma once

#include "design/palette.hpp"
#include "platform/ui/color.hpp"
#include "widgets/calendar/occurrence.hpp"

namespace velloquin::calendar {

ui::Color ownColor(const Occurrence& occ, const Palette& p);

}  // namespace velloquin::calendar
