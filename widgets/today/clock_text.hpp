// Clock texts of the day plan ("9:00", "17:30") as minutes of the day, and the German
// wording of minute counts and clock times that the Today widget shows.
//
// Minute values are minutes since the start of a day (600 is 10:00); nothing here
// range-checks them, so "24:00" is 1440.
//
//   today::minutes("09:30")     // 570
//   today::durationText(75)     // "1,5 h"
//   today::clockText("08:00")   // "8 Uhr"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/date.hpp"

namespace velloquin::today {

/// The minute of the day a clock text names: hour × 60 + minute, each an optionally
/// signed decimal. Absent unless the text has exactly two non-empty parts around ":".
std::optional<std::int64_t> minutes(const std::optional<std::string>& text);

/// Hour × 60 + minute of `now` on the shared calendar's clock.
std::int64_t nowMinutes(foundation::Date now);

/// "0 Min." below one minute, "45 Min." below an hour, else hours to the nearest half
/// ("2 h", "1,5 h").
std::string durationText(std::int64_t minutes);

/// A clock text worded as German clock time: "8 Uhr" on the hour, else "8:30 Uhr".
std::optional<std::string> clockText(const std::optional<std::string>& text);

/// Minute arithmetic that stops at the 64-bit limits instead of wrapping, so absurd clock
/// texts give absurd but defined results.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);
std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b);

}  // namespace velloquin::today
