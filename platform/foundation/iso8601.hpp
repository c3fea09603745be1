// ISO 8601 date texts as people type them on a command line, and as programs print them.
//
// A text without a zone is local time in the current zone (`TimeZone::current()`); "Z"
// or an offset ("+01:00", "+0100") names the moment directly. Seconds and a fraction of
// them are optional; a bare day means its local midnight.
//
//   auto now = foundation::parseISO8601("2026-03-02T10:15");        // local time
//   foundation::parseISO8601("2026-03-02T09:15:00Z");               // the same in Berlin
//   foundation::formatISO8601(*now, foundation::TimeZone::current()); // "2026-03-02T10:15:00+01:00"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/date.hpp"
#include "platform/foundation/time_zone.hpp"

namespace foundation {

/// Absent for anything that is not one of the forms above, or names no real day or time
/// (years before 1583, when the Gregorian calendar began, included).
std::optional<Date> parseISO8601(std::string_view text);

/// Whole seconds with the zone's offset at that moment ("Z" for UTC).
std::string formatISO8601(Date date, const TimeZone& zone);

}  // namespace foundation
