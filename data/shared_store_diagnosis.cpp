/*
 * Builds the German message that says why the exported snapshot cannot be read. It checks the
 * group setting, its container, the file read and the decode, in that order, and stops at the
 * first step that fails. When every step passes, it reports the file's size in bytes. diagnose()
 * runs the text through validUTF8 before returning it.
 */
#include <fmt/format.h>

#include "data/shared_store.hpp"
#include "data/snapshot_decoding.hpp"
#include "platform/foundation/bundle.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/group_container.hpp"
#include "platform/foundation/utf8_text.hpp"

namespace velloquin {
namespace {

std::string diagnosisText() {
  const auto group = SharedStore::appGroup();
  if (!group) {
    // appGroup refused the setting, so the raw value is read again only to show it. An absent or
    // non-text value shows as an en dash, while an empty or unexpanded text is shown exactly as
    // written.
    const auto raw = foundation::Bundle::main().objectForInfoDictionaryKey(SharedStore::kAppGroupKey);
    const std::string shown =
        raw && raw->is_string() ? raw->get<std::string>() : std::string("\u2013");
    return "Keine App-Gruppe in der Erweiterung (" + shown + ")";
  }

  const auto container = foundation::containerURL(*group);
  if (!container) return "Ordner der App-Gruppe " + *group + " nicht erreichbar";

  const std::filesystem::path file = *container / SharedStore::kFolderName / SharedStore::kSnapshotFileName;
  const auto bytes = foundation::readFile(file);
  if (!bytes) {
    return fmt::format("Datei nicht lesbar ({} {}): {}", bytes.error().domain, bytes.error().code,
                       file.string());
  }

  // The reporting decoder is used so that the failing coding path and its description can be
  // quoted. A failure at the top level has an empty path, which gives "bei : ".
  const auto decoded = decodeSnapshotReportingFailure(bytes.value());
  if (!decoded) {
    const foundation::DecodingError& error = decoded.error();
    return "Daten unlesbar bei " + error.codingPath + ": " + error.debugDescription;
  }
  // The count is the raw file length. For example, "{}" reports 2 bytes.
  return fmt::format("Daten lesbar ({} Bytes) \u2013 Widget neu hinzuf\u00fcgen",
                     bytes.value().size());
}

}  // namespace

std::string SharedStore::diagnose() {
  // The reader's message quotes raw input, possibly cut inside a character, and the path
  // comes from the environment; the text is shown and may be written as JSON.
  return foundation::validUTF8(diagnosisText());
}

}  // namespace velloquin
