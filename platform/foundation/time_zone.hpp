// The time zone seam: which zone "local time" means for calendars and formatters.
//
// `TimeZone::current()` is the process's zone (`TZ`, else the system setting), read
// afresh on every call so a changed `TZ` is seen at once. Tests and the host pin it
// with `setCurrent`, like `Date::setFixedNow` pins the clock.
//
//   foundation::TimeZone::setCurrent(foundation::TimeZone::named("Europe/Berlin"));
//   auto berlin = foundation::TimeZone::current();    // Europe/Berlin until reset
//   foundation::TimeZone::setCurrent(std::nullopt);   // back to the process zone
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/date.hpp"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace foundation {

class TimeZone {
 public:
  /// The pinned zone if one is set, else the process's zone as ICU detects it from `TZ`.
  static TimeZone current();
  /// Pins what `current()` returns for the whole process; `std::nullopt` unpins it.
  static void setCurrent(std::optional<TimeZone> zone);
  /// What `setCurrent` pinned, if anything.
  static std::optional<TimeZone> pinnedCurrent();

  /// A zone from the tz database ("Europe/Berlin", "UTC"); absent for an unknown name.
  static std::optional<TimeZone> named(std::string_view identifier);
  static TimeZone gmt();

  std::string identifier() const;
  /// Offset of local time from UTC at that moment, daylight saving included.
  int secondsFromGMT(Date at) const;
  /// A fresh ICU copy of the zone, for ICU calendars and formatters to adopt.
  std::unique_ptr<icu::TimeZone> makeICUTimeZone() const;

  friend bool operator==(const TimeZone& a, const TimeZone& b);

 private:
  explicit TimeZone(std::shared_ptr<const icu::TimeZone> zone) : zone_(std::move(zone)) {}
  // Immutable once made, so copies can share it across threads.
  std::shared_ptr<const icu::TimeZone> zone_;
};

}  // namespace foundation
