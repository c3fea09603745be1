/*
 * Wraps an ICU Gregorian calendar for one locale and time zone, working in local wall time.
 * `gregorian` builds one prototype calendar: it falls back to the root locale when the locale
 * fails, applies the week rules, resolves skipped wall times forward and repeated ones to their
 * first occurrence, and turns on lenient mode. Every query clones that prototype through `copyAt`
 * or `date`, so the shared prototype is never changed after construction. Dates cross into ICU as
 * milliseconds and come back as seconds, and any ICU failure becomes an empty result.
 */
#include "platform/foundation/calendar.hpp"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace foundation {
namespace {

// `UCAL_DATE` is the day of the month, and `UCAL_HOUR_OF_DAY` is the 0–23 hour rather than the
// 12-hour field. The final return is reached only for a value outside the enum.
UCalendarDateFields icuField(CalendarUnit unit) {
  switch (unit) {
    case CalendarUnit::year: return UCAL_YEAR;
    case CalendarUnit::month: return UCAL_MONTH;
    case CalendarUnit::day: return UCAL_DATE;
    case CalendarUnit::hour: return UCAL_HOUR_OF_DAY;
    case CalendarUnit::minute: return UCAL_MINUTE;
    case CalendarUnit::second: return UCAL_SECOND;
  }
  return UCAL_DATE;
}

// ICU's UDate counts milliseconds, so 1741563000 s becomes 1741563000000.0 ms, and `fromICU`
// divides back.
UDate icuDate(Date date) { return date.secondsSince1970 * 1000.0; }
Date fromICU(UDate millis) { return Date{millis / 1000.0}; }

// `getTime` makes ICU compute the instant from whatever fields were set. A status failure here
// means the fields could not be resolved.
std::optional<Date> resolvedTime(icu::Calendar& cal) {
  UErrorCode status = U_ZERO_ERROR;
  const UDate millis = cal.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return fromICU(millis);
}

}  // namespace

Calendar::Calendar(std::shared_ptr<const icu::Calendar> prototype, TimeZone zone, std::string locale,
                   int firstWeekday, int minimumDays)
    : prototype_(std::move(prototype)),
      zone_(std::move(zone)),
      localeIdentifier_(std::move(locale)),
      firstWeekday_(firstWeekday),
      minimumDaysInFirstWeek_(minimumDays) {}

Calendar Calendar::gregorian(std::string_view localeIdentifier, TimeZone zone, int firstWeekday,
                             int minimumDaysInFirstWeek) {
  const std::string locale(localeIdentifier);
  UErrorCode status = U_ZERO_ERROR;
  // `release` hands the zone to the constructor, which adopts it. The fallback below therefore
  // asks for a fresh zone instead of reusing this one.
  auto cal = std::make_shared<icu::GregorianCalendar>(zone.makeICUTimeZone().release(),
                                                      icu::Locale(locale.c_str()), status);
  if (U_FAILURE(status)) {
    // Only missing locale data gets here; the root locale still gives a working calendar.
    status = U_ZERO_ERROR;
    cal = std::make_shared<icu::GregorianCalendar>(zone.makeICUTimeZone().release(), icu::Locale::getRoot(),
                                                   status);
  }
  if (firstWeekday >= 1 && firstWeekday <= 7) {
    cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday));
  }
  if (minimumDaysInFirstWeek >= 1 && minimumDaysInFirstWeek <= 7) {
    cal->setMinimalDaysInFirstWeek(static_cast<uint8_t>(minimumDaysInFirstWeek));
  }
  cal->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  // Lenient mode lets `date` roll values over, so month 13 of 2025 becomes January 2026 instead of
  // failing.
  cal->setLenient(true);
  // The status is reset because the fallback path above may have left it failed, and ICU getters
  // do nothing on an already failed status.
  status = U_ZERO_ERROR;
  const int first = cal->getFirstDayOfWeek(status);
  const int minimumDays = cal->getMinimalDaysInFirstWeek();
  return Calendar(std::move(cal), std::move(zone), locale, first, minimumDays);
}

// Each caller gets its own clone positioned at `date`, which keeps the shared prototype read-only.
// The result is nullptr when ICU rejects the time.
std::unique_ptr<icu::Calendar> Calendar::copyAt(Date date) const {
  std::unique_ptr<icu::Calendar> cal(prototype_->clone());
  UErrorCode status = U_ZERO_ERROR;
  cal->setTime(icuDate(date), status);
  if (U_FAILURE(status)) return nullptr;
  return cal;
}

Date Calendar::startOfDay(Date date) const {
  // When the time cannot be set, `date` comes back unchanged. A midnight that the zone skips
  // resolves to the next valid time.
  return bySettingTime(0, 0, 0, date).value_or(date);
}

bool Calendar::isDateInSameDay(Date a, Date b) const {
  const auto ca = components(a);
  const auto cb = components(b);
  return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}

DateComponents Calendar::components(Date date) const {
  DateComponents out;
  auto cal = copyAt(date);
  if (!cal) return out;
  UErrorCode status = U_ZERO_ERROR;
  const auto read = [&](UCalendarDateFields field) -> std::optional<int> {
    const int value = cal->get(field, status);
    if (U_FAILURE(status)) return std::nullopt;
    return value;
  };
  out.year = read(UCAL_YEAR);
  out.month = read(UCAL_MONTH);
  // ICU months start at 0, so January is read as 0 and stored as 1.
  if (out.month) *out.month += 1;
  out.day = read(UCAL_DATE);
  out.hour = read(UCAL_HOUR_OF_DAY);
  out.minute = read(UCAL_MINUTE);
  out.second = read(UCAL_SECOND);
  out.weekday = read(UCAL_DAY_OF_WEEK);
  return out;
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
  std::unique_ptr<icu::Calendar> cal(prototype_->clone());
  // `clear` drops the clone's current time so that fields the caller leaves unset take the
  // defaults below: year 1, January (ICU month 0), day 1, 00:00:00.
  cal->clear();
  // EXTENDED_YEAR counts year 0 as 1 BC, so any integer year works without an era.
  cal->set(UCAL_EXTENDED_YEAR, c.year.value_or(1));
  cal->set(UCAL_MONTH, c.month.value_or(1) - 1);
  cal->set(UCAL_DATE, c.day.value_or(1));
  cal->set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
  cal->set(UCAL_MINUTE, c.minute.value_or(0));
  cal->set(UCAL_SECOND, c.second.value_or(0));
  cal->set(UCAL_MILLISECOND, 0);
  return resolvedTime(*cal);
}

// ICU `add` pins to the end of a shorter month, so 31 Jan plus one month gives 28 Feb. Adding days
// keeps the wall-clock time across a clock change.
std::optional<Date> Calendar::adding(CalendarUnit unit, int value, Date date) const {
  auto cal = copyAt(date);
  if (!cal) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  cal->add(icuField(unit), value, status);
  if (U_FAILURE(status)) return std::nullopt;
  return resolvedTime(*cal);
}

std::optional<Date> Calendar::bySettingTime(int hour, int minute, int second, Date date) const {
  // This check runs before lenient ICU sees the values, because ICU would otherwise roll hour 24
  // into 00:00 of the next day.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  auto cal = copyAt(date);
  if (!cal) return std::nullopt;
  cal->set(UCAL_HOUR_OF_DAY, hour);
  cal->set(UCAL_MINUTE, minute);
  cal->set(UCAL_SECOND, second);
  cal->set(UCAL_MILLISECOND, 0);
  return resolvedTime(*cal);
}

std::optional<int> Calendar::difference(CalendarUnit unit, Date from, Date to) const {
  auto cal = copyAt(from);
  if (!cal) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // `fieldDifference` counts whole units from `from` toward `to` and truncates toward `from`, so
  // 86,399 seconds later is 0 days.
  const int value = cal->fieldDifference(icuDate(to), icuField(unit), status);
  if (U_FAILURE(status)) return std::nullopt;
  return value;
}

}  // namespace foundation
