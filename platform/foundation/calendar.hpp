// A Gregorian calendar bound to one locale and time zone: day starts, component
// arithmetic and differences in local time.
//
// A `Calendar` is an immutable value; copies are cheap and safe to use from any thread
// (every operation works on its own ICU copy). Times that do not exist on a day (the hour
// skipped when clocks go forward) resolve to the next valid time; times that occur twice
// resolve to their first occurrence.
//
//   auto cal = foundation::Calendar::gregorian("de_DE", foundation::TimeZone::current(), 2, 4);
//   foundation::Date midnight = cal.startOfDay(foundation::Date::now());
//   auto tomorrow = cal.adding(foundation::CalendarUnit::day, 1, midnight);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/date.hpp"
#include "platform/foundation/time_zone.hpp"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace foundation {

enum class CalendarUnit {
  /// Calendar year (of the current era).
  year,
  /// Month of the year, 1 = January.
  month,
  /// Day of the month; adding days keeps the local time of day across clock changes.
  day,
  hour,
  minute,
  second,
};

/// Local date and time fields; unset fields take their calendar default when building a date.
struct DateComponents {
  std::optional<int> year;
  std::optional<int> month;  // 1…12; other values roll over into neighbouring years
  std::optional<int> day;    // other values roll over into neighbouring months
  std::optional<int> hour;
  std::optional<int> minute;
  std::optional<int> second;
  std::optional<int> weekday;  // read only: 1 = Sunday … 7 = Saturday
  friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

class Calendar {
 public:
  /// `firstWeekday` counts Sunday as 1; `minimumDaysInFirstWeek` 4 is the ISO week rule.
  static Calendar gregorian(std::string_view localeIdentifier, TimeZone zone, int firstWeekday = 1,
                            int minimumDaysInFirstWeek = 1);

  const TimeZone& timeZone() const { return zone_; }
  const std::string& localeIdentifier() const { return localeIdentifier_; }
  int firstWeekday() const { return firstWeekday_; }
  int minimumDaysInFirstWeek() const { return minimumDaysInFirstWeek_; }

  /// The first moment of the local day that contains `date`.
  Date startOfDay(Date date) const;
  bool isDateInSameDay(Date a, Date b) const;
  /// The local fields of `date`, weekday included.
  DateComponents components(Date date) const;
  /// The moment the fields name (lenient: out-of-range values roll over); absent when
  /// the calendar cannot represent it.
  std::optional<Date> date(const DateComponents& components) const;
  std::optional<Date> adding(CalendarUnit unit, int value, Date date) const;
  /// `date`'s day at that local time; absent when a value is outside its clock range.
  std::optional<Date> bySettingTime(int hour, int minute, int second, Date date) const;
  /// Whole units from `from` to `to` (negative when `to` is earlier).
  std::optional<int> difference(CalendarUnit unit, Date from, Date to) const;

 private:
  Calendar(std::shared_ptr<const icu::Calendar> prototype, TimeZone zone, std::string locale,
           int firstWeekday, int minimumDays);
  std::unique_ptr<icu::Calendar> copyAt(Date date) const;

  std::shared_ptr<const icu::Calendar> prototype_;  // never used directly, only cloned
  TimeZone zone_;
  std::string localeIdentifier_;
  int firstWeekday_;
  int minimumDaysInFirstWeek_;
};

}  // namespace foundation
