// A point in time and the one clock seam of the program.
//
// `Date` is seconds since 1970-01-01 00:00 UTC as a double, like the timestamps the
// snapshot carries (there in milliseconds). `Date::now()` reads the system clock unless
// a fixed moment was set, which is how tests and the host's `--now` pin time.
//
//   foundation::Date::setFixedNow(foundation::Date::fromMilliseconds(1.7e12));
//   auto later = foundation::Date::now().addingSeconds(900);
#pragma once

#include <compare>
#include <optional>

namespace foundation {

struct Date {
  double secondsSince1970 = 0;

  static Date now();
  static Date fromMilliseconds(double ms) { return Date{ms / 1000.0}; }
  /// Fixes what `now()` returns for the whole process; `std::nullopt` restores the system clock.
  static void setFixedNow(std::optional<Date> fixed);
  /// The moment `setFixedNow` pinned, absent while the system clock runs.
  static std::optional<Date> fixedNow();

  double millisecondsSince1970() const { return secondsSince1970 * 1000.0; }
  Date addingSeconds(double seconds) const { return Date{secondsSince1970 + seconds}; }
  double timeIntervalSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }

  friend auto operator<=>(const Date&, const Date&) = default;
};

}  // namespace foundation
