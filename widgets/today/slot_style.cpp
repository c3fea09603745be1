/*
 * Maps a slot's kind to a colour by exact match; any other or absent kind gets blue or the text
 * colour.
 */
#include "widgets/today/slot_style.hpp"

namespace velloquin::today {

ui::Color SlotStyle::color(const std::optional<std::string>& kind, const Palette& p) {
  if (kind == "plan") return p.ok;
  if (kind == "ext") return p.muted;
  return p.fullColor ? ui::Color::rgb(0x4A86C5) : p.text;
}

}  // namespace velloquin::today
