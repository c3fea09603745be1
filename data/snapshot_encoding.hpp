// A snapshot written back as JSON, in the shape the organiser exports and
// `decodeSnapshot` reads: the keys are the member names, an absent member is null.
// Only the demonstration writes snapshots (its sample goes into a scratch folder).
//
//   std::string bytes = velloquin::encodeSnapshot(velloquin::Samples::snapshot(now));
//   decodeSnapshot(bytes);  // the same records again
#pragma once

#include <string>

#include "data/snapshot.hpp"

namespace velloquin {

/// Compact JSON; texts that are not UTF-8 are written with U+FFFD in their place.
std::string encodeSnapshot(const Snapshot& snapshot);

}  // namespace velloquin
