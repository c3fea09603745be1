// Arbitrary day, day-with-time and clock texts through everything that reads and words
// them, at a fixed moment.
#include "data/date_kit.hpp"
#include "fuzz/fuzz_target.hpp"
#include "widgets/today/clock_text.hpp"

VELLOQUIN_FUZZ_TARGET(day_and_clock_texts) {
  using velloquin::DateKit;
  const foundation::Date now{1772442900};
  velloquin::fuzz::Pieces pieces(bytes);
  while (!pieces.empty()) {
    const std::optional<std::string> text = pieces.next();
    if (const auto day = DateKit::day(text)) {
      DateKit::ymd(*day);
      DateKit::dayLabel(*day, now);
    }
    DateKit::when(text);
    if (const auto days = DateKit::daysFromToday(text, now)) DateKit::countdown(*days);
    DateKit::dueShort(text, now);
    if (const auto minutes = velloquin::today::minutes(text)) velloquin::today::durationText(*minutes);
    velloquin::today::clockText(text);
  }
}
