/*
 * Gives primary outside full colour; otherwise the occurrence's hex colour, or the accent when
 * that is absent or invalid.
 */
#include "widgets/calendar/event_tint.hpp"

#include "design/hex_color.hpp"

namespace velloquin::calendar {

ui::Color ownColor(const Occurrence& occ, const Palette& p) {
  if (!p.fullColor) return ui::Color::primary();
  return colorFromHex(occ.color).value_or(p.accent);
}

}  // namespace velloquin::calendar
