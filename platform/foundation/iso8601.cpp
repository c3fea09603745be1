/*
 * Parses the ISO 8601 forms people type and formats dates as ISO 8601 with a zone's offset. A text
 * with Z or an offset becomes seconds since 1970 here, counting civil days with daysFromCivil; a
 * text without one goes to the shared Gregorian calendar in the current zone. Formatting shifts by
 * the zone's offset and splits days back with civilFromDays. Reader is the cursor the parser
 * advances field by field.
 */
#include "platform/foundation/iso8601.hpp"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/foundation/calendar.hpp"

namespace foundation {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian day (the well-known civil-days formula).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Worked example: 1970-01-01 counts as month 1 of 1969 (January and February close the previous
  // year), era 4, year of era 369, day of year 306, day of era 135080, and 4 * 146097 + 135080 -
  // 719468 = 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Inverse of daysFromCivil: 0 gives 1970-01-01 and -1 gives 1969-12-31.
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yearOfEra + era * 400 + (month <= 2);
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  // Consumes the character only when it matches.
  bool take(char c) {
    if (atEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  std::optional<char> peek() const { return atEnd() ? std::nullopt : std::optional<char>(text_[pos_]); }
  /// Exactly `count` decimal digits.
  std::optional<int> digits(int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
      if (atEnd() || text_[pos_] < '0' || text_[pos_] > '9') return std::nullopt;
      value = value * 10 + (text_[pos_++] - '0');
    }
    return value;
  }
  /// Digits after a decimal point, as a fraction of one.
  std::optional<double> fraction() {
    // "25" gives 0.2 + 0.05; no digits at all give nullopt, so "10:15:00." is refused.
    double value = 0, scale = 0.1;
    const std::size_t start = pos_;
    while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value += (text_[pos_++] - '0') * scale;
      scale /= 10;
    }
    if (pos_ == start) return std::nullopt;
    return value;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

constexpr int kFirstGregorianYear = 1583;

std::optional<Date> parseISO8601(std::string_view text) {
  Reader in(text);
  const auto year = in.digits(4);
  if (!year || !in.take('-')) return std::nullopt;
  // Before the Gregorian calendar the shared calendar counts Julian days while offsets
  // count proleptic ones: the same text would name two moments days apart.
  if (*year < kFirstGregorianYear) return std::nullopt;
  const auto month = in.digits(2);
  if (!month || !in.take('-')) return std::nullopt;
  const auto day = in.digits(2);
  // The month is range-checked before daysInMonth runs, because that indexes its table with month
  // - 1; February's length depends on the year, so 2026-02-29 is refused.
  if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;

  int hour = 0, minute = 0, second = 0;
  double fraction = 0;
  if (!in.atEnd()) {
    if (!in.take('T') && !in.take(' ')) return std::nullopt;
    const auto h = in.digits(2);
    if (!h || !in.take(':')) return std::nullopt;
    const auto m = in.digits(2);
    if (!m) return std::nullopt;
    hour = *h;
    minute = *m;
    if (in.take(':')) {
      const auto s = in.digits(2);
      if (!s) return std::nullopt;
      second = *s;
      if (in.take('.') || in.take(',')) {
        const auto f = in.fraction();
        if (!f) return std::nullopt;
        fraction = *f;
      }
    }
    // Hour 24 and second 60 are refused.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }

  std::optional<int> offsetSeconds;
  if (in.take('Z')) {
    offsetSeconds = 0;
  } else if (auto sign = in.peek(); sign == '+' || sign == '-') {
    in.take(*sign);
    const auto h = in.digits(2);
    if (!h) return std::nullopt;
    // The colon is optional, so +01:00 and +0100 both read; +1 fails for want of two digits.
    in.take(':');
    const auto m = in.digits(2);
    if (!m || *h > 23 || *m > 59) return std::nullopt;
    offsetSeconds = (*sign == '-' ? -1 : 1) * (*h * 3600 + *m * 60);
  }
  // Any leftover text, even a trailing space, refuses the whole input.
  if (!in.atEnd()) return std::nullopt;

  if (offsetSeconds) {
    // Days times 86400 plus the time of day, less the offset: 11:15 at +02:00 gives 09:15 UTC.
    const double utc = static_cast<double>(daysFromCivil(*year, *month, *day)) * 86400 + hour * 3600 + minute * 60 +
                       second - *offsetSeconds;
    return Date{utc + fraction};
  }
  // Without a zone, the calendar of the current zone resolves the local time, summer time
  // included; the fraction is added afterwards.
  const auto local = Calendar::gregorian("en_US_POSIX", TimeZone::current())
                         .date(DateComponents{*year, *month, *day, hour, minute, second, std::nullopt});
  if (!local) return std::nullopt;
  return local->addingSeconds(fraction);
}

std::string formatISO8601(Date date, const TimeZone& zone) {
  const double whole = std::floor(date.secondsSince1970);
  const int offset = zone.secondsFromGMT(date);
  const auto local = static_cast<std::int64_t>(whole) + offset;
  // Integer division truncates toward zero, so a negative remainder moves into the previous day:
  // local -1 gives days 0 and rest -1, corrected to day -1 at 86399 seconds, 23:59:59.
  std::int64_t days = local / 86400;
  std::int64_t rest = local % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  std::int64_t year = 0;
  int month = 0, day = 0;
  civilFromDays(days, year, month, day);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, rest / 3600,
                                 (rest / 60) % 60, rest % 60);
  // Any moment whose offset is zero prints Z, whatever the zone.
  if (offset == 0) return text + "Z";
  const int magnitude = std::abs(offset);
  return text + fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude / 60) % 60);
}

}  // namespace foundation
