/*
 * Seeds a scratch demo container with a snapshot file. When the organiser's snapshot exists and
 * decodes, it is copied byte for byte; otherwise the built-in sample is encoded for the given
 * time. The write is atomic, and a failed write is returned as the error.
 */
#include "data/demo_container.hpp"

#include "data/samples.hpp"
#include "data/shared_store.hpp"
#include "data/snapshot_decoding.hpp"
#include "data/snapshot_encoding.hpp"
#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/file_read.hpp"

namespace velloquin {
namespace {

/// The organiser's snapshot file, when there is one that decodes.
std::optional<std::string> organiserSnapshot() {
  const auto base = SharedStore::baseURL();
  if (!base) return std::nullopt;
  auto bytes = foundation::readFile(*base / SharedStore::kSnapshotFileName);
  // Decoding only checks the file; the raw bytes are kept so the copy is identical to the
  // organiser's file.
  if (!bytes || !decodeSnapshot(bytes.value())) return std::nullopt;
  return std::move(bytes).value();
}

}  // namespace

foundation::Result<DemoContent, foundation::FileError> seedDemoContainer(const std::filesystem::path& container,
                                                                         foundation::Date now) {
  const auto bytes = organiserSnapshot();
  const auto file = container / SharedStore::kFolderName / SharedStore::kSnapshotFileName;
  if (const auto written = foundation::writeFileAtomically(file, bytes ? *bytes : encodeSnapshot(Samples::snapshot(now))); written.failed()) {
    return written.error();
  }
  return bytes ? DemoContent::organiserCopy : DemoContent::sample;
}

}  // namespace velloquin
