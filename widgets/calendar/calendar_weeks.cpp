/*
 * Computes week numbers and weekday header letters through ICU. ICU is set up from the shared
 * calendar's time zone, first weekday and minimum days in the first week, and from DateKit's
 * locale. On an ICU failure, the week number comes back as 0 and the letters as seven empty
 * strings.
 */
#include "widgets/calendar/calendar_weeks.hpp"

#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/unistr.h>

#include <memory>

#include "data/date_kit.hpp"

namespace velloquin::calendar {

int weekOfYear(foundation::Date date) {
  // The shared calendar does not hand out week numbers, so ask ICU with the same rules.
  const foundation::Calendar shared = DateKit::calendar();
  UErrorCode status = U_ZERO_ERROR;
  // The GregorianCalendar adopts the time zone pointer it is given, hence release().
  icu::GregorianCalendar calendar(shared.timeZone().makeICUTimeZone().release(), DateKit::locale(), status);
  if (U_FAILURE(status)) return 0;
  // The weekday number is passed straight through as ICU's UCalendarDaysOfWeek, which counts 1
  // Sunday … 7 Saturday.
  calendar.setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(shared.firstWeekday()));
  calendar.setMinimalDaysInFirstWeek(static_cast<uint8_t>(shared.minimumDaysInFirstWeek()));
  // ICU takes milliseconds since 1970.
  calendar.setTime(date.secondsSince1970 * 1000.0, status);
  const int week = calendar.get(UCAL_WEEK_OF_YEAR, status);
  return U_FAILURE(status) ? 0 : week;
}

std::vector<std::string> weekdayLettersFromMonday() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(DateKit::locale(), status);
  std::vector<std::string> letters(7);
  if (U_FAILURE(status)) return letters;
  int32_t count = 0;
  // Indexed by ICU's weekday numbers: 1 Sunday … 7 Saturday.
  const icu::UnicodeString* names =
      symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
  // Index 0 of ICU's array is unused, so fewer than 8 entries means the seven names are
  // incomplete.
  if (count < 8) return letters;
  for (int i = 0; i < 7; ++i) {
    // i from 0 to 5 reads Monday (2) to Saturday (7), and i 6 reads Sunday (1). This turns ICU's
    // Sunday-first numbering into a Monday-first list.
    names[i == 6 ? UCAL_SUNDAY : UCAL_MONDAY + i].toUTF8String(letters[static_cast<std::size_t>(i)]);
  }
  return letters;
}

}  // namespace velloquin::calendar
