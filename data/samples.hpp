// The built-in demonstration snapshot: a believable week of a sociology student,
// dated around a given moment so every widget looks current in previews and
// placeholders, whatever the date.
//
//   velloquin::Snapshot s = velloquin::Samples::snapshot(foundation::Date::now());
//   // s.tasks->front().due == DateKit::ymd(yesterday)
#pragma once

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {

struct Samples {
  /// A fresh sample on every call; dates are days and times relative to `now` in the
  /// shared calendar, timestamps `now` minus fixed spans.
  static Snapshot snapshot(foundation::Date now);
};

}  // namespace velloquin
