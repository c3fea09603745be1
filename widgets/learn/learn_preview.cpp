#include <string>

#include "data/date_kit.hpp"
#include "widgets/learn/learn_entry.hpp"

namespace velloquin::learn {
namespace {

// Rough days until the card returns, as the host application will schedule it: fixed
// steps for the first two repetitions, then growth from the current interval and ease.
double baseDays(const CardSRS& srs, std::int64_t grade) {
  const std::int64_t repetitions = srs.r.value_or(0);
  const double interval = srs.i.value_or(0);
  const double ease = srs.e.value_or(2.5);
  if (repetitions == 0) {
    switch (grade) {
      case 2: return 1;
      case 3: return 4;
      default: return 0.5;
    }
  }
  if (repetitions == 1) {
    switch (grade) {
      case 2: return 3;
      case 3: return 7;
      default: return 1.5;
    }
  }
  switch (grade) {
    case 1: return interval * 1.2;
    case 2: return ease * interval;
    default: return (ease * 1.3) * interval;
  }
}

}  // namespace

std::string LearnEntry::preview(std::int64_t grade) const {
  if (!card || grade <= 0) return "10 Min.";
  double days = baseDays(card->srs.value_or(CardSRS{}), grade) * factor;
  if (!(days < maxDays)) days = maxDays;
  return DateKit::interval(days);
}

}  // namespace velloquin::learn
