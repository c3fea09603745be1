#include <fmt/format.h>

#include "data/shared_store.hpp"
#include "data/snapshot_decoding.hpp"
#include "platform/foundation/bundle.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/group_container.hpp"

namespace velloquin {

std::string SharedStore::diagnose() {
  using Kind = foundation::DecodingError::Kind;

  const auto group = appGroup();
  if (!group) {
    const auto raw = foundation::Bundle::main().objectForInfoDictionaryKey(kAppGroupKey);
    const std::string shown =
        raw && raw->is_string() ? raw->get<std::string>() : std::string("\u2013");
    return "Keine App-Gruppe in der Erweiterung (" + shown + ")";
  }

  const auto container = foundation::containerURL(*group);
  if (!container) return "Ordner der App-Gruppe " + *group + " nicht erreichbar";

  const std::filesystem::path file = *container / kFolderName / kSnapshotFileName;
  const auto bytes = foundation::readFile(file);
  if (!bytes) {
    return fmt::format("Datei nicht lesbar ({} {}): {}", bytes.error().domain, bytes.error().code,
                       file.string());
  }

  const auto decoded = decodeSnapshotReportingFailure(bytes.value());
  if (!decoded) {
    const foundation::DecodingError& error = decoded.error();
    if (error.kind == Kind::keyNotFound) return "Daten unlesbar: " + error.description();
    return "Daten unlesbar bei " + foundation::dottedPath(error.codingPath) + ": " +
           error.debugDescription;
  }
  return fmt::format("Daten lesbar ({} Bytes) \u2013 Widget neu hinzuf\u00fcgen",
                     bytes.value().size());
}

}  // namespace velloquin
