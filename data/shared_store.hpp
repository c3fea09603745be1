// The folder this extension shares with the organiser app, and everything read from or
// written to it: the snapshot the app exports, the local overlay, the action queue.
//
// `SharedStore` keeps no state: every call reads the bundle setting and the files afresh.
// The folder is the application group's container plus "Widgets"; the group comes from
// the main bundle's "VelloquinAppGroup" setting.
//
//   if (std::optional<velloquin::Snapshot> s = velloquin::SharedStore::readSnapshot()) …
//   std::string why = velloquin::SharedStore::diagnose();  // shown when nothing is readable
#pragma once

#include <filesystem>
#include <string>

#include "data/snapshot.hpp"

namespace velloquin {

struct SharedStore {
  /// Information-dictionary key that names the application group.
  static constexpr const char* kAppGroupKey = "VelloquinAppGroup";
  static constexpr const char* kFolderName = "Widgets";
  static constexpr const char* kSnapshotFileName = "snapshot.json";

  /// The group identifier: a text setting that is not empty and holds no unexpanded "$(".
  static Opt<std::string> appGroup();
  /// The shared folder "<container>/Widgets"; neither created nor checked here.
  static Opt<std::filesystem::path> baseURL();
  /// "snapshot.json" in the shared folder, read whole and decoded; std::nullopt when any
  /// step fails. No overlay, no sample data: the raw export as the app wrote it.
  static Opt<Snapshot> readSnapshot();

  /// Why no snapshot can be read, in German, naming the first step that fails; or, when
  /// everything works by now, the size of the readable file.
  static std::string diagnose();
};

}  // namespace velloquin
