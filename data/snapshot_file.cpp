#include "data/snapshot_file.hpp"

#include "data/decoded_file.hpp"
#include "data/snapshot_decoding.hpp"

namespace velloquin {

SharedSnapshot readSnapshotFile(const std::filesystem::path& path) {
  // Never destroyed: freeing a large snapshot piece by piece at exit would only keep a
  // short command from ending.
  static auto* files = new DecodedFile<SharedSnapshot>;
  const auto decoded = files->read(path, [](std::string_view bytes) { return SharedSnapshot(decodeSnapshot(bytes)); });
  return decoded ? **decoded : SharedSnapshot();
}

}  // namespace velloquin
