// The folder this extension shares with the organiser app, and everything read from or
// written to it: the snapshot the app exports, the local overlay, the action queue.
//
// `SharedStore` keeps no state: every call reads the bundle setting and the files afresh.
// The folder is the application group's container plus "Widgets"; the group comes from
// the main bundle's "VelloquinAppGroup" setting.
//
//   if (velloquin::SharedSnapshot s = velloquin::SharedStore::snapshot()) …
//   std::string why = velloquin::SharedStore::diagnose();  // shown when nothing is readable
//   velloquin::SharedStore::toggleTask("task-1", true);  // action file + overlay entry
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/local_state.hpp"
#include "data/shared_snapshot.hpp"
#include "data/snapshot.hpp"
#include "data/snapshot_file.hpp"
#include "platform/foundation/outcome.hpp"
#include "platform/foundation/result.hpp"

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
  /// "snapshot.json" in the shared folder as `readSnapshotFile` has it; absent when any
  /// step fails. No overlay, no sample data: the raw export as the app wrote it.
  static SharedSnapshot snapshot();

  /// Why no snapshot can be read, in German, naming the first step that fails; or, when
  /// everything works by now, the size of the readable file.
  static std::string diagnose();
  /// The same for a read already made (nothing is read again).
  static std::string diagnose(const SnapshotFileRead& read);

  // ---- Action queue and store operations ----
  //
  // Each in-place action becomes one file "<ms>-<UUID>.json" in "Aktionen" for the app to
  // apply, and, once that file is written, an entry in the overlay so the widget shows the
  // change at once. An action whose file cannot be written fails, with the reason in
  // German; once its file stands it has succeeded, whatever becomes of the overlay, unless
  // another process keeps the overlay's lock past its patience (then every later action
  // would go unseen too, so it fails, saying that the action itself stands).

  static constexpr const char* kQueueFolderName = "Aktionen";
  static constexpr const char* kStateFileName = "widget-state.json";
  /// Appended to the overlay's name for an unreadable overlay kept aside.
  static constexpr const char* kDamagedStateSuffix = ".beschädigt";
  /// Longest checkbox text an action file carries, in user-perceived characters.
  static constexpr std::size_t kNoteTextLimit = 300;
  /// Gradings kept in the overlay.
  static constexpr std::size_t kReviewLimit = 400;

  struct Enqueued {
    std::string id;  // the action id, a fresh UUID
    double t = 0;  // the action time, whole milliseconds since 1970
  };
  /// Writes one action file from `payload` (a JSON object) plus "id" and "t", which replace
  /// any values under those keys. std::nullopt when anything fails.
  static Opt<Enqueued> enqueue(nlohmann::json payload);

  static foundation::Outcome toggleTask(const std::string& taskId, bool done);
  /// The action file carries the grade limited to 0…3, the overlay the grade as given.
  static foundation::Outcome grade(const std::string& cardId, std::int64_t grade, bool wasNew);
  static foundation::Outcome toggleNoteCheck(const std::string& noteId, std::int64_t index, bool checked,
                                             const std::string& text);
  /// Turns a card over, or back when it is the one turned over. Local only: no action file,
  /// so it fails when the overlay cannot be written.
  static foundation::Outcome toggleReveal(const std::string& cardId);

 private:
  friend struct WidgetData;

  /// "widget-state.json" in the shared folder.
  static Opt<std::filesystem::path> stateURL();
  /// The overlay as stored; the empty state when there is none or it cannot be read. One
  /// that cannot be read is kept aside (kDamagedStateSuffix), saying so on stderr, as the
  /// write that follows would otherwise drop its entries unseen.
  static LocalState readState();
  /// Writes one action file, or says in German why it could not.
  static foundation::Result<Enqueued, std::string> writeAction(nlohmann::json payload);
  struct Mutated {
    foundation::Outcome outcome;
    /// Another process held the lock past its patience: nothing was read or written.
    bool lockBusy = false;
  };
  /// The snapshot the overlay is pruned with, read before the action file is written: a
  /// large one takes long to decode, and an action must not stand alone meanwhile.
  static SharedSnapshot snapshotForPruning();
  /// Under the store lock: read the overlay, prune it with `snapshot`, apply `change`,
  /// write it back.
  static Mutated mutate(const SharedSnapshot& snapshot, const std::function<void(LocalState&)>& change);
  /// What an action whose file stands reports of its overlay update.
  static foundation::Outcome afterAction(const Mutated& changed);
  static foundation::Outcome writeState(const LocalState& state);
};

}  // namespace velloquin
