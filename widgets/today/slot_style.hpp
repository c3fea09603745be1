// The colour of a day-plan slot by its kind: planned work blocks in the ok colour,
// external appointments muted, everything else a calm blue (the text colour when the
// host tints the widget, so the blue does not turn into a grey smudge).
//
//   ui::Color bar = SlotStyle::color(slot.kind, p);
#pragma once

#include <optional>
#include <string>

#include "design/palette.hpp"
#include "platform/ui/color.hpp"

namespace velloquin::today {

struct SlotStyle {
  static ui::Color color(const std::optional<std::string>& kind, const Palette& p);
};

}  // namespace velloquin::today
