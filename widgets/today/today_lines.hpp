// The two one-line texts the Today views show: the free time left today and how long
// until a slot starts or how long it still runs.
//
//   today::freeLine(plan, now)       // "2,5 h frei bis 17 Uhr", "Feierabend", …
//   today::relativeText(slot, now)   // "in 25 Min.", "noch 1 h"
#pragma once

#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::today {

/// "Kein Arbeitstag", "Feierabend", "<Dauer> frei[ bis <Uhrzeit>]" or
/// "Ausgebucht[ bis <Uhrzeit>]"; a quarter hour or less of free time reads as booked up.
std::string freeLine(const DayPlan& plan, foundation::Date now);

/// "in <Dauer>" before the slot starts, "noch <Dauer>" from then on; absent when the
/// needed clock text cannot be read.
std::optional<std::string> relativeText(const PlanSlot& slot, foundation::Date now);

}  // namespace velloquin::today
