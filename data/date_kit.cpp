#include "data/date_kit.hpp"

#include <fmt/format.h>
#include <unicode/brkiter.h>
#include <unicode/dtptngen.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <array>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "data/local_days.hpp"
#include "data/shared_calendar.hpp"
#include "platform/foundation/count_text.hpp"
#include "platform/foundation/time_zone.hpp"

namespace velloquin {
namespace {

using foundation::CalendarUnit;
using foundation::Date;

// The first `count` user-perceived characters of `text`, or absent when it has fewer.
// Day texts are ASCII, so the grapheme iterator is only needed for unusual input.
std::optional<std::string> firstCharacters(const std::string& text, std::size_t count) {
  const std::size_t probe = std::min(text.size(), count + 1);
  bool plain = true;
  for (std::size_t i = 0; i < probe && plain; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A non-ASCII byte may start or extend a cluster; CR LF is one character.
    plain = byte < 0x80 && !(byte == '\r' && i + 1 < probe && text[i + 1] == '\n');
  }
  if (plain) {
    if (text.size() < count) return std::nullopt;
    return text.substr(0, count);
  }

  const auto unicode = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) return std::nullopt;
  characters->setText(unicode);
  int32_t end = characters->first();
  for (std::size_t i = 0; i < count; ++i) {
    end = characters->next();
    if (end == icu::BreakIterator::DONE) return std::nullopt;
  }
  std::string out;
  unicode.tempSubString(0, end).toUTF8String(out);
  return out;
}

// A decimal integer as the organiser writes one: an optional sign, then ASCII digits
// only, within 64 bits. "--5" and "+-5" are no numbers.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(INT64_MAX);
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  if (negative) return static_cast<std::int64_t>(0 - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

std::optional<int> narrowed(std::int64_t value) {
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The German pattern for a skeleton depends only on the skeleton, while building a
// pattern generator costs most of a millisecond; so derived patterns are kept.
std::optional<icu::UnicodeString> patternForSkeleton(std::string_view skeleton) {
  static std::mutex mutex;
  static std::map<std::string, icu::UnicodeString, std::less<>> patterns;
  std::lock_guard lock(mutex);
  if (const auto found = patterns.find(skeleton); found != patterns.end()) return found->second;

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(DateKit::locale(), status));
  if (U_FAILURE(status)) return std::nullopt;
  const auto pattern = generator->getBestPattern(
      icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), static_cast<int32_t>(skeleton.size()))),
      status);
  if (U_FAILURE(status)) return std::nullopt;
  if (patterns.size() < 64) patterns.emplace(std::string(skeleton), pattern);
  return pattern;
}

/// Formatters made on this thread in one zone, by pattern: making one costs far more than
/// using it, and a formatter is not to be shared between threads. A call in another zone
/// than the last starts afresh, so every text follows the zone current at its call.
class ThreadFormatters {
 public:
  icu::SimpleDateFormat* in(const foundation::TimeZone& zone, const icu::UnicodeString& pattern) {
    if (!zone_ || !(*zone_ == zone)) {
      byPattern_.clear();
      zone_ = zone;
    }
    if (const auto found = byPattern_.find(pattern); found != byPattern_.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, DateKit::locale(), status);
    if (U_FAILURE(status)) return nullptr;
    formatter->adoptTimeZone(zone.makeICUTimeZone().release());
    if (byPattern_.size() >= 64) byPattern_.clear();  // a bound, should callers vary patterns freely
    return byPattern_.emplace(pattern, std::move(formatter)).first->second.get();
  }

 private:
  std::optional<foundation::TimeZone> zone_;
  std::map<icu::UnicodeString, std::unique_ptr<icu::SimpleDateFormat>> byPattern_;
};

std::string formatWithPattern(Date date, const icu::UnicodeString& pattern) {
  thread_local ThreadFormatters formatters;
  icu::SimpleDateFormat* formatter = formatters.in(foundation::TimeZone::current(), pattern);
  if (formatter == nullptr) return {};
  icu::UnicodeString out;
  formatter->format(date.secondsSince1970 * 1000.0, out);
  return utf8(out);
}

/// The numbers among the `separator`-separated parts of `text` (other parts are skipped,
/// as a lenient reader would): how many there are and the first two or three of them.
/// Read in place, as thousands of day texts are read per round.
struct LeadingIntegers {
  std::array<std::int64_t, 3> values{};
  std::size_t count = 0;
};

LeadingIntegers leadingIntegers(std::string_view text, char separator) {
  LeadingIntegers found;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) {
      if (const auto value = parseInteger(text.substr(start, end - start))) {
        if (found.count < found.values.size()) found.values[found.count] = *value;
        ++found.count;
      }
    }
    start = end + 1;
  }
  return found;
}

}  // namespace

std::optional<DayText> DateKit::readDay(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // What the organiser writes, "2025-03-07" and perhaps a time after it, read directly. An
  // ASCII byte after the tenth cannot extend its character, so the ten are the day.
  const std::string& t = *text;
  const auto digit = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (t[i] - '0');
    return value;
  };
  if (t.size() >= 10 && (t.size() == 10 || static_cast<unsigned char>(t[10]) < 0x80) && digit(0) && digit(1) &&
      digit(2) && digit(3) && t[4] == '-' && digit(5) && digit(6) && t[7] == '-' && digit(8) && digit(9)) {
    return DayText{number(0, 4), number(5, 2), number(8, 2)};
  }
  const auto head = firstCharacters(*text, 10);  // short enough to need no allocation
  if (!head) return std::nullopt;
  const LeadingIntegers parts = leadingIntegers(*head, '-');
  if (parts.count != 3) return std::nullopt;
  const auto year = narrowed(parts.values[0]);
  const auto month = narrowed(parts.values[1]);
  const auto day = narrowed(parts.values[2]);
  // Numbers this large name no day the calendar can represent.
  if (!year || !month || !day) return std::nullopt;
  return DayText{*year, *month, *day};
}

namespace {

// The day's start and length from the per-thread boundaries, where day numbers apply.
std::optional<LocalDays::Day> knownDay(const DayText& f) {
  const auto number = LocalDays::dayNumber(f.year, f.month, f.day);
  if (!number) return std::nullopt;
  return LocalDays::day(*number, f.year, f.month, f.day);
}

// Start of the named day: the calendar's own answer, remembered per day where possible.
std::optional<Date> startOf(const DayText& f) {
  if (const auto local = knownDay(f)) return local->start;
  foundation::DateComponents components;
  components.year = f.year;
  components.month = f.month;
  components.day = f.day;
  return DateKit::calendar().date(components);
}

}  // namespace

const icu::Locale& DateKit::locale() {
  static const icu::Locale german("de_DE");
  return german;
}

std::mutex& shared_calendar::mutex() {
  static std::mutex guard;
  return guard;
}

std::optional<foundation::Calendar>& shared_calendar::made() {
  static std::optional<foundation::Calendar> calendar;
  return calendar;
}

foundation::Calendar DateKit::calendar() {
  std::lock_guard lock(shared_calendar::mutex());
  auto& made = shared_calendar::made();
  if (!made) {
    // Monday first (Sunday counts as 1), and the first week needs four days: ISO weeks.
    made = foundation::Calendar::gregorian("de_DE", foundation::TimeZone::current(), 2, 4);
  }
  return *made;
}

std::optional<Date> DateKit::day(const std::optional<std::string>& text) {
  const auto fields = readDay(text);
  if (!fields) return std::nullopt;
  return startOf(*fields);
}

std::optional<DateKit::When> DateKit::when(const std::optional<std::string>& text) {
  const auto fields = readDay(text);
  if (!fields) return std::nullopt;
  const auto start = startOf(*fields);
  if (!start) return std::nullopt;
  const auto t = text->find('T');
  if (t == std::string::npos) return When{*start, false};
  const LeadingIntegers clock = leadingIntegers(std::string_view(*text).substr(t + 1), ':');
  if (clock.count < 2) return When{*start, false};
  const auto hour = narrowed(clock.values[0]);
  const auto minute = narrowed(clock.values[1]);
  if (!hour || !minute) return When{*start, false};
  // On a day without a clock change the time is plain seconds after its start.
  if (const auto local = knownDay(*fields);
      local && local->seconds == 86400 && *hour >= 0 && *hour <= 23 && *minute >= 0 && *minute <= 59) {
    return When{local->start.addingSeconds(*hour * 3600.0 + *minute * 60.0), true};
  }
  if (const auto at = calendar().bySettingTime(*hour, *minute, 0, *start)) return When{*at, true};
  return When{*start, false};
}

std::string DateKit::ymd(Date date) {
  const auto c = calendar().components(date);
  return fmt::format("{:04}-{:02}-{:02}", c.year.value_or(0), c.month.value_or(0), c.day.value_or(0));
}

Date DateKit::nextMidnight(Date after) {
  const auto cal = calendar();
  const Date start = cal.startOfDay(after);
  return cal.adding(CalendarUnit::day, 1, start).value_or(start);
}

std::optional<int> DateKit::daysFromToday(const std::optional<std::string>& text, Date now) {
  const auto fields = readDay(text);
  if (!fields) return std::nullopt;
  return daysFromToday(*fields, now);
}

std::optional<int> DateKit::daysFromToday(const DayText& day, Date now) {
  // Plain day numbers where they agree with the calendar's count.
  if (const auto number = LocalDays::dayNumber(day.year, day.month, day.day)) {
    const auto today = LocalDays::today(now);
    if (today && today->startsAtMidnight && LocalDays::regularSpan(today->number, *number)) {
      return static_cast<int>(*number - today->number);
    }
  }
  const auto target = startOf(day);
  if (!target) return std::nullopt;
  const auto cal = calendar();
  return cal.difference(CalendarUnit::day, cal.startOfDay(now), *target);
}

std::optional<std::string> DateKit::dueShort(const std::optional<std::string>& text, Date now) {
  const auto n = daysFromToday(text, now);
  if (!n) return std::nullopt;
  const Date due = *day(text);
  if (*n < -1) return "seit " + foundation::countText(-static_cast<std::int64_t>(*n)) + " T.";
  if (*n == -1) return "Gestern";
  if (*n == 0) return "Heute";
  if (*n == 1) return "Morgen";
  if (*n <= 6) return format(due, "EEE");
  return format(due, "dMMM");
}

std::string DateKit::dayLabel(Date date, Date now) {
  const auto cal = calendar();
  const auto n = cal.difference(CalendarUnit::day, cal.startOfDay(now), cal.startOfDay(date));
  if (!n || *n == 0) return "Heute";
  if (*n == 1) return "Morgen";
  if (*n == -1) return "Gestern";
  if (*n >= 2 && *n <= 6) return format(date, "EEEE");
  return format(date, "EEEEdMMM");
}

std::string DateKit::countdown(int days) {
  if (days == -1) return "gestern";
  if (days == 0) return "heute";
  if (days == 1) return "morgen";
  if (days < -1) return "vor " + foundation::countText(-static_cast<std::int64_t>(days)) + " Tagen";
  return "in " + foundation::countText(days) + " Tagen";
}

std::string DateKit::format(Date date, std::string_view skeleton) {
  const auto pattern = patternForSkeleton(skeleton);
  if (!pattern) return {};
  return formatWithPattern(date, *pattern);
}

std::string DateKit::time(Date date) { return formatWithPattern(date, icu::UnicodeString(u"HH:mm")); }

std::string DateKit::number(double value, int decimals) {
  using icu::number::NumberFormatter;
  using icu::number::Precision;
  // Made once per thread and number of decimals; a formatter, once made, is cheap to use.
  thread_local std::map<int, icu::number::LocalizedNumberFormatter> formatters;
  const int fraction = std::max(decimals, 0);
  auto made = formatters.find(fraction);
  if (made == formatters.end()) {
    if (formatters.size() >= 16) formatters.clear();
    made = formatters
               .emplace(fraction, NumberFormatter::withLocale(locale())
                                      .precision(Precision::minMaxFraction(0, fraction))
                                      .roundingMode(UNUM_ROUND_HALFEVEN))
               .first;
  }
  UErrorCode status = U_ZERO_ERROR;
  const auto text = made->second.formatDouble(value, status).toString(status);
  if (U_SUCCESS(status) && !text.isEmpty()) return utf8(text);
  // Only an absurd number of decimals gets here.
  const double whole = std::trunc(value);
  if (!std::isfinite(whole) || std::fabs(whole) > 9.0e18) return "0";
  return std::to_string(static_cast<long long>(whole));
}

std::string DateKit::interval(double days) {
  // NaN compares false everywhere; it reads like "no interval yet".
  if (std::isnan(days) || (days < 1 && days * 24 < 1)) return "10 Min.";
  if (days < 1) return fmt::format("{} Std.", std::llround(days * 24));
  if (days < 30) return fmt::format("{} T.", std::llround(days));
  if (days < 365) return fmt::format("{} Mon.", std::llround(days / 30));
  return number(days / 365, 1) + " J.";
}

}  // namespace velloquin
