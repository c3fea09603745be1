// Arbitrary texts as ISO 8601 moments (the host's --now); a moment that parses is
// written out again and must read back as the same moment.
#include <cmath>

#include "fuzz/fuzz_target.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/time_zone.hpp"

VELLOQUIN_FUZZ_TARGET(iso8601) {
  const auto date = foundation::parseISO8601(bytes);
  if (!date) return;
  const std::string written = foundation::formatISO8601(*date, foundation::TimeZone::gmt());
  const auto again = foundation::parseISO8601(written);
  if (!again) velloquin::fuzz::broken();
  // Written to the second: never more than a second apart.
  if (std::abs(again->timeIntervalSince(*date)) >= 1) velloquin::fuzz::broken();
}
