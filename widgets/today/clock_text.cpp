/*
 * Turns clock texts such as "9:30" into signed minute counts and words those counts as German
 * durations and clock times. `minutes` splits on ":", reads each part with `parseSignedDecimal`
 * and combines them with overflow checks. `clockText` and the Today widget's callers build on that
 * result. `nowMinutes` reads the shared calendar's local clock, and the saturating helpers keep
 * later minute arithmetic from wrapping.
 */
#include "widgets/today/clock_text.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/date_kit.hpp"
#include "platform/foundation/count_text.hpp"

namespace velloquin::today {
namespace {

// An optional "+" or "-" followed by decimal digits only; absent on anything else or
// on a value beyond 64 bits.
std::optional<std::int64_t> parseSignedDecimal(std::string_view part) {
  bool negative = false;
  if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
    negative = part.front() == '-';
    part.remove_prefix(1);
  }
  if (part.empty()) return std::nullopt;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  // Every character is already a digit here, so `from_chars` can only fail by exceeding 64 bits.
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), magnitude);
  if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
  const auto limit = static_cast<std::uint64_t>(INT64_MAX);
  if (negative) {
    // A negative value may reach INT64_MAX + 1, because "-9223372036854775808" is INT64_MIN.
    // Negating that magnitude as a signed value would overflow, so that one case is returned
    // directly.
    if (magnitude > limit + 1) return std::nullopt;
    return magnitude == limit + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > limit) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

std::vector<std::string_view> nonEmptyParts(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const auto at = text.find(separator);
    const auto part = text.substr(0, at);
    // Empty pieces are dropped, so "10::30" gives {"10", "30"} and ":30" or "10:" give only one
    // part.
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

}  // namespace

std::optional<std::int64_t> minutes(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto parts = nonEmptyParts(*text, ':');
  // Only the number of parts is checked, not their ranges, so "7:75" is accepted as 7 × 60 + 75 =
  // 495.
  if (parts.size() != 2) return std::nullopt;
  const auto hour = parseSignedDecimal(parts[0]);
  const auto minute = parseSignedDecimal(parts[1]);
  if (!hour || !minute) return std::nullopt;
  // Numbers this large never come from a snapshot; refusing them beats wrapping around.
  std::int64_t hourMinutes = 0;
  std::int64_t result = 0;
  // Example: hour 153722867280912931 × 60 exceeds INT64_MAX, so the text is refused.
  if (__builtin_mul_overflow(*hour, std::int64_t{60}, &hourMinutes) ||
      __builtin_add_overflow(hourMinutes, *minute, &result)) {
    return std::nullopt;
  }
  return result;
}

std::int64_t nowMinutes(foundation::Date now) {
  const foundation::DateComponents local = DateKit::calendar().components(now);
  // A missing hour or minute counts as 0.
  return std::int64_t{local.hour.value_or(0)} * 60 + local.minute.value_or(0);
}

std::string durationText(std::int64_t m) {
  // Negative counts also read "0 Min.".
  if (m < 1) return "0 Min.";
  if (m < 60) return fmt::format("{} Min.", m);
  // std::round rounds halves away from zero, so 75 minutes (1.25 h) read 1,5 h.
  const double halfHours = std::round(static_cast<double>(m) / 60.0 * 2.0) / 2.0;
  // Example: 100 min gives 100 / 60 × 2 ≈ 3.33, which rounds to 3 and halves to 1.5, so it takes
  // the decimal branch. 120 min gives exactly 2.
  if (halfHours == std::floor(halfHours)) {
    // Grouped like the half hours below, which the decimal formatter groups.
    return foundation::countText(static_cast<std::int64_t>(halfHours)) + " h";
  }
  return DateKit::number(halfHours, 1) + " h";
}

std::optional<std::string> clockText(const std::optional<std::string>& text) {
  const auto m = minutes(text);
  if (!m) return std::nullopt;
  // Example: "7:5" is 425 minutes, which has a remainder of 5, so it reads "7:05 Uhr".
  if (*m % 60 != 0) return fmt::format("{}:{:02} Uhr", *m / 60, *m % 60);
  return fmt::format("{} Uhr", *m / 60);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_add_overflow(a, b, &result)) return result;
  // Overflow on addition can only happen in the direction of b's sign, so a positive b saturates
  // at INT64_MAX.
  return b > 0 ? INT64_MAX : INT64_MIN;
}

std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  // Subtracting a negative b can only overflow upward, and subtracting a positive b only downward.
  return b < 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace velloquin::today
