// Lenient decoding of "snapshot.json" into a `Snapshot`.
//
// The document fails only as a whole: when the bytes are not JSON or the top level is
// not an object. Below that, damage stays local: a scalar member of the wrong form is
// absent, a bad element of a top-level list is dropped, `learn` is read member by
// member, and any fault inside `today` makes just `today` absent. Records inside lists
// are strict: one bad member fails the record. When a key repeats in one object, at any
// level, its last value counts as if the earlier ones were not there.
//
// The text is indexed once and walked straight into the records, no JSON tree between;
// each thread keeps its parser for the next snapshot.
//
//   std::optional<velloquin::Snapshot> s = velloquin::decodeSnapshot(bytes);
//   auto detailed = velloquin::decodeSnapshotReportingFailure(bytes);  // for diagnosis
#pragma once

#include <cstdint>
#include <string_view>

#include "data/snapshot.hpp"
#include "platform/foundation/json_error.hpp"
#include "platform/foundation/result.hpp"

namespace velloquin {

/// The snapshot, or the failure of the document as a whole (its path is always empty).
[[nodiscard]] foundation::Result<Snapshot, foundation::DecodingError> decodeSnapshotReportingFailure(std::string_view bytes);

/// The snapshot, or std::nullopt when the document as a whole cannot be decoded.
[[nodiscard]] Opt<Snapshot> decodeSnapshot(std::string_view bytes);

/// How many snapshots this process has decoded so far (by either function above): what
/// tests and benchmarks count to see that an unchanged file is not decoded again.
std::uint64_t snapshotDecodeCount();

}  // namespace velloquin
