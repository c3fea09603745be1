/*
 * Turns a reload policy and a timeline's entry dates into the moment the host should next ask the
 * provider.
 */
#include "platform/widgetkit/reload_policy.hpp"

#include <algorithm>

namespace widgetkit {

std::optional<foundation::Date> TimelineReloadPolicy::reloadDate(
    std::span<const foundation::Date> entryDates) const {
  switch (kind_) {
    case Kind::after: return date_;
    case Kind::never: return std::nullopt;
    case Kind::atEnd:
      if (entryDates.empty()) return std::nullopt;
      // The dates may come in any order, so the latest is searched for rather than taken from the
      // back.
      return *std::max_element(entryDates.begin(), entryDates.end());
  }
  return std::nullopt;
}

}  // namespace widgetkit
