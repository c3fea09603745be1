#include "data/shared_store.hpp"

#include "data/snapshot_decoding.hpp"
#include "platform/foundation/bundle.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/group_container.hpp"

namespace velloquin {

Opt<std::string> SharedStore::appGroup() {
  const auto value = foundation::Bundle::main().objectForInfoDictionaryKey(kAppGroupKey);
  if (!value || !value->is_string()) return std::nullopt;
  const auto& text = value->get_ref<const std::string&>();
  // "$(" marks a build setting that was never filled in.
  if (text.empty() || text.find("$(") != std::string::npos) return std::nullopt;
  return text;
}

Opt<std::filesystem::path> SharedStore::baseURL() {
  const auto group = appGroup();
  if (!group) return std::nullopt;
  const auto container = foundation::containerURL(*group);
  if (!container) return std::nullopt;
  return *container / kFolderName;
}

Opt<Snapshot> SharedStore::readSnapshot() {
  const auto base = baseURL();
  if (!base) return std::nullopt;
  const auto bytes = foundation::readFile(*base / kSnapshotFileName);
  if (!bytes) return std::nullopt;
  return decodeSnapshot(bytes.value());
}

}  // namespace velloquin
