#include "data/local_days.hpp"

#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "data/date_kit.hpp"

namespace velloquin {
namespace {

using foundation::Date;

// Bumped whenever the shared calendar is remade, so no thread answers from an old zone.
std::atomic<unsigned> generation{0};

struct Remembered {
  unsigned generation = ~0u;
  std::unordered_map<std::int64_t, LocalDays::Day> days;
  // Today's boundaries, so every `now` in them is answered without ICU.
  Date todayStart;
  Date todayEnd;
  LocalDays::Today today;
  bool hasToday = false;
  // Days near clock changes that touch a midnight, within the years day numbers are
  // trusted for spans; absent until first needed.
  std::optional<std::vector<std::int64_t>> irregular;
};

constexpr std::int64_t kSpanFirstDay = -25567;  // 1900-01-01
constexpr std::int64_t kSpanEndDay = 47482;     // 2100-01-01

// The calendar counts days across a midnight that is skipped or repeated in its own way,
// so spans over such days are left to it. Days are marked generously, one either side.
std::vector<std::int64_t> irregularDays() {
  std::vector<std::int64_t> days;
  const std::unique_ptr<icu::TimeZone> zone = DateKit::calendar().timeZone().makeICUTimeZone();
  const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
  if (basic == nullptr) return {kSpanFirstDay - 1};  // no transitions to look at: never trust spans
  icu::TimeZoneTransition transition;
  double at = static_cast<double>(kSpanFirstDay - 2) * 86400000.0;
  const double end = static_cast<double>(kSpanEndDay + 2) * 86400000.0;
  while (at < end && basic->getNextTransition(at, false, transition)) {
    at = transition.getTime();
    const icu::TimeZoneRule* from = transition.getFrom();
    const icu::TimeZoneRule* to = transition.getTo();
    if (from == nullptr || to == nullptr) break;
    const double before = (at + from->getRawOffset() + from->getDSTSavings()) / 1000.0;
    const double after = (at + to->getRawOffset() + to->getDSTSavings()) / 1000.0;
    const double low = std::min(before, after) / 86400.0;
    const double high = std::max(before, after) / 86400.0;
    if (std::floor(low) != std::floor(high) || low == std::floor(low)) {
      for (auto day = static_cast<std::int64_t>(std::floor(low)) - 1; day <= static_cast<std::int64_t>(high) + 1; ++day) {
        days.push_back(day);
      }
    }
  }
  return days;  // ascending, as the transitions come
}

Remembered& remembered() {
  thread_local Remembered memo;
  const unsigned current = generation.load(std::memory_order_acquire);
  if (memo.generation != current) {
    memo = Remembered{};
    memo.generation = current;
  }
  return memo;
}

// Days from 1970-01-01 of a proleptic Gregorian date (months 1…12), counted in 400-year
// eras that begin on 1 March, so the leap day is the last day of its year.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<std::int64_t> LocalDays::dayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  if (year < 1600 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  // From the month's first day, so the 30th of February is the 2nd of March.
  return daysFromCivil(year, month, 1) + day - 1;
}

LocalDays::Day LocalDays::day(std::int64_t number, int year, int month, int day) {
  auto& days = remembered().days;
  if (const auto found = days.find(number); found != days.end()) return found->second;
  const foundation::Calendar calendar = DateKit::calendar();
  foundation::DateComponents components;
  components.year = year;
  components.month = month;
  components.day = day;
  const Date start = calendar.date(components).value_or(Date{});
  const Date next = calendar.adding(foundation::CalendarUnit::day, 1, start).value_or(start);
  const Day result{start, next.secondsSince1970 - start.secondsSince1970};
  if (days.size() >= 4096) days.clear();  // a bound, should data name very many days
  days.emplace(number, result);
  return result;
}

std::optional<LocalDays::Today> LocalDays::today(Date now) {
  Remembered& memo = remembered();
  if (memo.hasToday && !(now < memo.todayStart) && now < memo.todayEnd) return memo.today;

  const foundation::Calendar calendar = DateKit::calendar();
  const auto c = calendar.components(now);
  if (!c.year || !c.month || !c.day) return std::nullopt;
  const auto number = dayNumber(*c.year, *c.month, *c.day);
  if (!number) return std::nullopt;
  const Day local = day(*number, *c.year, *c.month, *c.day);
  const auto first = calendar.components(local.start);
  const Today today{*number, first.hour == 0 && first.minute == 0 && first.second == 0 && first.day == c.day};
  const Date end = local.start.addingSeconds(local.seconds);
  if (!(now < local.start) && now < end) {
    memo.todayStart = local.start;
    memo.todayEnd = end;
    memo.today = today;
    memo.hasToday = true;
  }
  return today;
}

bool LocalDays::regularSpan(std::int64_t a, std::int64_t b) {
  const std::int64_t first = std::min(a, b);
  const std::int64_t last = std::max(a, b);
  if (first < kSpanFirstDay || last >= kSpanEndDay) return false;
  Remembered& memo = remembered();
  if (!memo.irregular) memo.irregular = irregularDays();
  const auto next = std::lower_bound(memo.irregular->begin(), memo.irregular->end(), first);
  return next == memo.irregular->end() || *next > last;
}

void LocalDays::forget() { generation.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace velloquin
