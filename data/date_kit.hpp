// Day texts in, German date wording out: the one place that parses the snapshot's
// dates and words due dates, day labels, countdowns, numbers and review intervals.
//
// `DateKit::calendar()` is the shared calendar (Gregorian, de_DE, weeks from Monday,
// ISO first week) in the time zone current when it is first used; it keeps that zone
// for the life of the process. Formatters are made per call in the zone current then.
// Day starts and today's day number are remembered per thread (`LocalDays`); they are the
// shared calendar's own answers, so counting days for many items asks it once per day.
//
//   auto due = DateKit::dueShort(task.due, foundation::Date::now());   // "Morgen", "Fr", "7. März"
//   auto when = DateKit::when(event.start);   // {date, hasTime} of "2025-03-07T14:15"
//   std::string day = DateKit::ymd(DateKit::nextMidnight(now));        // "2025-03-08"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <unicode/locid.h>

#include "data/day_text.hpp"
#include "platform/foundation/calendar.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {

struct DateKit {
  struct When {
    foundation::Date date;
    bool hasTime = false;
    friend bool operator==(const When&, const When&) = default;
  };

  /// The locale "de_DE", made once.
  static const icu::Locale& locale();
  /// The shared calendar, made once (thread-safely) with the time zone current at that moment.
  static foundation::Calendar calendar();

  /// Start of the day a day text ("2025-03-07", anything after ten characters ignored) names.
  static std::optional<foundation::Date> day(const std::optional<std::string>& text);
  /// The day and, after a "T", hour and minute of a text ("2025-03-07T14:15").
  static std::optional<When> when(const std::optional<std::string>& text);
  /// The date's local day as "YYYY-MM-DD".
  static std::string ymd(foundation::Date date);
  /// Start of the local day after `after`'s day (a calendar day, not 24 hours).
  static foundation::Date nextMidnight(foundation::Date after);
  /// The numbers of a day text's first ten characters, "2025-03-07" (see `day`).
  static std::optional<DayText> readDay(const std::optional<std::string>& text);
  /// Whole calendar days from `now`'s day to the text's day: -1 yesterday, 0 today, 1 tomorrow.
  static std::optional<int> daysFromToday(const std::optional<std::string>& text, foundation::Date now);
  /// The same from a day text read before.
  static std::optional<int> daysFromToday(const DayText& day, foundation::Date now);
  /// "seit 3 T.", "Gestern", "Heute", "Morgen", a weekday ("Fr") or a day and month ("7. März").
  static std::optional<std::string> dueShort(const std::optional<std::string>& text, foundation::Date now);
  /// "Heute", "Morgen", "Gestern", a weekday ("Freitag") or weekday, day and month.
  static std::string dayLabel(foundation::Date date, foundation::Date now);
  /// "heute", "morgen", "gestern", "in 3 Tagen", "vor 3 Tagen".
  static std::string countdown(int days);
  /// The date worded for German from an LDML skeleton ("EEEEdMMM" → "Freitag, 7. März").
  static std::string format(foundation::Date date, std::string_view skeleton);
  /// "HH:mm" in the current time zone.
  static std::string time(foundation::Date date);
  /// German decimal: "25.400", "1,4"; at most `decimals` fraction digits, half to even.
  static std::string number(double value, int decimals);
  /// A review interval in short German: "10 Min.", "5 Std.", "3 T.", "2 Mon.", "1,4 J.".
  static std::string interval(double days);
};

}  // namespace velloquin
