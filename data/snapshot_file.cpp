#include "data/snapshot_file.hpp"

#include <utility>

#include "data/decoded_file.hpp"
#include "data/snapshot_decoding.hpp"

namespace velloquin {
namespace {

/// One version of the file: its snapshot, or why it held none.
struct Decoded {
  SharedSnapshot snapshot;
  std::optional<foundation::DecodingError> error;
  std::size_t size = 0;
};

}  // namespace

SnapshotFileRead readSnapshotFileReporting(const std::filesystem::path& path) {
  // Never destroyed: freeing a large snapshot piece by piece at exit would only keep a
  // short command from ending.
  static auto* files = new DecodedFile<Decoded>;
  const auto decoded = files->read(path, [](std::string_view bytes) {
    auto snapshot = decodeSnapshotReportingFailure(bytes);
    if (!snapshot) return Decoded{SharedSnapshot(), snapshot.error(), bytes.size()};
    return Decoded{SharedSnapshot(std::move(snapshot).value()), std::nullopt, bytes.size()};
  });
  if (!decoded) return SnapshotFileRead{.unreadable = decoded.error()};
  const Decoded& file = *decoded.value();
  return SnapshotFileRead{.snapshot = file.snapshot, .undecodable = file.error, .size = file.size};
}

SharedSnapshot readSnapshotFile(const std::filesystem::path& path) { return readSnapshotFileReporting(path).snapshot; }

}  // namespace velloquin
