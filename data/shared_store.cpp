#include "data/shared_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fmt/format.h>

#include "data/snapshot_decoding.hpp"
#include "data/snapshot_file.hpp"
#include "data/store_lock.hpp"
#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/bundle.hpp"
#include "platform/foundation/date.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/graphemes.hpp"
#include "platform/foundation/group_container.hpp"
#include "platform/foundation/utf8_text.hpp"
#include "platform/foundation/uuid.hpp"
#include "platform/foundation/file_error.hpp"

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

SharedSnapshot SharedStore::snapshot() {
  const auto base = baseURL();
  if (!base) return SharedSnapshot();
  return readSnapshotFile(*base / kSnapshotFileName);
}

namespace {

std::string diagnosisText(const SnapshotFileRead& read) {
  const auto group = SharedStore::appGroup();
  if (!group) {
    const auto raw = foundation::Bundle::main().objectForInfoDictionaryKey(SharedStore::kAppGroupKey);
    const std::string shown =
        raw && raw->is_string() ? raw->get<std::string>() : std::string("\u2013");
    return "Keine App-Gruppe in der Erweiterung (" + shown + ")";
  }

  const auto container = foundation::containerURL(*group);
  if (!container) return "Ordner der App-Gruppe " + *group + " nicht erreichbar";

  const std::filesystem::path file = *container / SharedStore::kFolderName / SharedStore::kSnapshotFileName;
  if (read.unreadable) {
    return fmt::format("Datei nicht lesbar ({} {}): {}", read.unreadable->domain, read.unreadable->code,
                       file.string());
  }
  if (read.undecodable) {
    return "Daten unlesbar bei " + read.undecodable->codingPath + ": " + read.undecodable->debugDescription;
  }
  return fmt::format("Daten lesbar ({} Bytes) \u2013 Widget neu hinzuf\u00fcgen", read.size);
}

}  // namespace

std::string SharedStore::diagnose() {
  const auto base = baseURL();
  return diagnose(base ? readSnapshotFileReporting(*base / kSnapshotFileName) : SnapshotFileRead{});
}

std::string SharedStore::diagnose(const SnapshotFileRead& read) {
  // The reader's message quotes raw input, possibly cut inside a character, and the path
  // comes from the environment; the text is shown and may be written as JSON.
  return foundation::validUTF8(diagnosisText(read));
}

namespace {

// What a strict JSON writer accepts: no NaN or infinite numbers anywhere.
bool isValidJSONObject(const nlohmann::json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_structured()) {
    for (const auto& element : value) {
      if (!isValidJSONObject(element)) return false;
    }
  }
  return true;
}

Opt<std::string> serialise(const nlohmann::json& payload) {
  if (!payload.is_object() || !isValidJSONObject(payload)) return std::nullopt;
  try {
    return payload.dump();  // compact; refuses texts that are not UTF-8
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

Opt<std::filesystem::path> SharedStore::stateURL() {
  const auto base = baseURL();
  if (!base) return std::nullopt;
  return *base / kStateFileName;
}

LocalState SharedStore::readState() {
  const auto path = stateURL();
  if (!path) return LocalState{};
  const auto bytes = foundation::readFile(*path);
  if (bytes) {
    if (auto state = LocalState::decodeReadable(bytes.value())) return std::move(*state);
    if (bytes.value().empty()) return LocalState{};  // nothing in it to lose
  } else if (bytes.error() == foundation::FileError::posix(ENOENT)) {
    return LocalState{};
  }
  // The write that follows would replace it with only the new entry: keep it for a look
  // (and a repair) instead, replacing one kept before.
  std::filesystem::path aside = *path;
  aside += kDamagedStateSuffix;
  std::error_code error;
  std::filesystem::rename(*path, aside, error);
  if (error) {
    fmt::print(stderr, "Widget-Zustand unlesbar und nicht beiseitegelegt ({}): {}; er wird ersetzt\n",
               foundation::systemErrorText(error.value()), foundation::validUTF8(path->string()));
  } else {
    fmt::print(stderr, "Widget-Zustand unlesbar, beiseitegelegt als {}; er wird neu angelegt\n",
               foundation::validUTF8(aside.string()));
  }
  return LocalState{};
}

foundation::Outcome SharedStore::writeState(const LocalState& state) {
  const auto path = stateURL();
  if (!path) return foundation::Outcome::failure("kein gemeinsamer Ordner");
  if (const auto written = foundation::writeFileAtomically(*path, state.encoded()); written.failed()) {
    return foundation::Outcome::failure(written.error().description());
  }
  return {};
}

SharedSnapshot SharedStore::snapshotForPruning() {
  // As the widgets' loads have it: an unchanged snapshot is not decoded again.
  const auto base = baseURL();
  return base ? readSnapshotFile(*base / kSnapshotFileName) : SharedSnapshot();
}

SharedStore::Mutated SharedStore::mutate(const SharedSnapshot& snapshot,
                                         const std::function<void(LocalState&)>& change) {
  const StoreLock lock(baseURL(), /*createFolder=*/true);
  if (!lock.held()) {
    // Without the lock another process could interleave and one update would be lost.
    if (auto locked = lock.outcome(); locked.failed()) return {std::move(locked), lock.timedOut()};
    return {foundation::Outcome::failure("kein gemeinsamer Ordner")};
  }
  LocalState state = readState();
  state.prune(snapshot, foundation::Date::now());
  change(state);
  return {writeState(state)};
}

foundation::Result<SharedStore::Enqueued, std::string> SharedStore::writeAction(nlohmann::json payload) {
  const auto base = baseURL();
  if (!base) return std::string("kein gemeinsamer Ordner");
  const std::filesystem::path queue = *base / kQueueFolderName;
  (void)foundation::createDirectories(queue);  // a failure shows in the write below
  // A link in the folder's place would send the actions elsewhere; like the lock file, refuse it.
  std::error_code ignored;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(queue, ignored))) {
    return fmt::format("„{}“ ist ein Verweis und wird nicht benutzt", queue.string());
  }

  const std::string id = foundation::UUID().uuidString();
  const std::int64_t t = std::llround(foundation::Date::now().secondsSince1970 * 1000.0);
  if (!payload.is_object()) return std::string("ungültige Aktion");
  payload["id"] = id;
  payload["t"] = t;

  const auto bytes = serialise(payload);
  if (!bytes) return std::string("ungültige Aktion");
  if (const auto written = foundation::writeFileAtomically(queue / fmt::format("{}-{}.json", t, id), *bytes);
      written.failed()) {
    return fmt::format("{} ({})", written.error().description(), queue.string());
  }
  return Enqueued{id, static_cast<double>(t)};
}

Opt<SharedStore::Enqueued> SharedStore::enqueue(nlohmann::json payload) {
  auto written = writeAction(std::move(payload));
  if (!written) return std::nullopt;
  return std::move(written).value();
}

namespace {

foundation::Outcome actionNotSaved(const std::string& why) {
  return foundation::Outcome::failure(fmt::format("Die Aktion wurde nicht gespeichert: {}", why));
}

std::string overlayNotChanged(const foundation::Outcome& changed) {
  return fmt::format("Widget-Zustand nicht geändert: {}", changed.error());
}

}  // namespace

/// The action stands, so it succeeded; that the widget shows it only once the organiser
/// has applied it is worth a line in the log. A lock another process keeps (hung or
/// stopped) would keep every later action from showing too: that the user must hear.
foundation::Outcome SharedStore::afterAction(const Mutated& changed) {
  if (!changed.outcome.failed()) return {};
  if (changed.lockBusy) {
    return foundation::Outcome::failure(
        fmt::format("{}. Die Aktion ist gespeichert; das Widget zeigt sie, sobald die App sie übernommen hat.",
                    overlayNotChanged(changed.outcome)));
  }
  fmt::print(stderr, "{}\n", overlayNotChanged(changed.outcome));
  return {};
}

// Once the action file stands the action is done: the organiser applies it, and a failed
// overlay write only delays when the widget shows it.
foundation::Outcome SharedStore::toggleTask(const std::string& taskId, bool done) {
  if (!baseURL()) return {};  // without a shared folder nothing happens
  const SharedSnapshot snapshot = snapshotForPruning();
  const auto action = writeAction({{"type", "task.toggle"}, {"taskId", taskId}, {"done", done}});
  if (!action) return actionNotSaved(action.error());
  const auto& a = action.value();
  return afterAction(mutate(snapshot, [&](LocalState& state) { state.tasks[taskId] = LocalToggle{done, a.t, a.id}; }));
}

foundation::Outcome SharedStore::grade(const std::string& cardId, std::int64_t grade, bool wasNew) {
  if (!baseURL()) return {};  // without a shared folder nothing happens
  const std::int64_t limited = std::clamp<std::int64_t>(grade, 0, 3);
  const SharedSnapshot snapshot = snapshotForPruning();
  const auto written = writeAction({{"type", "card.grade"}, {"cardId", cardId}, {"grade", limited}});
  if (!written) return actionNotSaved(written.error());
  const auto* action = &written.value();
  return afterAction(mutate(snapshot, [&](LocalState& state) {
    state.reviews.push_back(LocalReview{cardId, grade, action->t, action->id, wasNew});
    if (state.reviews.size() > kReviewLimit) {
      state.reviews.erase(state.reviews.begin(),
                          state.reviews.end() - static_cast<std::ptrdiff_t>(kReviewLimit));
    }
    if (state.reveal == cardId) {  // grading turns the card back
      state.reveal.reset();
      state.revealAt.reset();
    }
  }));
}

foundation::Outcome SharedStore::toggleNoteCheck(const std::string& noteId, std::int64_t index, bool checked,
                                                 const std::string& text) {
  if (!baseURL()) return {};  // without a shared folder nothing happens
  const SharedSnapshot snapshot = snapshotForPruning();
  const auto written = writeAction({{"type", "note.check"},
                                    {"noteId", noteId},
                                    {"index", index},
                                    {"checked", checked},
                                    {"text", foundation::prefixOfGraphemes(text, kNoteTextLimit)}});
  if (!written) return actionNotSaved(written.error());
  const auto& action = written.value();
  return afterAction(mutate(snapshot, [&](LocalState& state) {
    state.checks[noteId + "#" + std::to_string(index)] = LocalToggle{checked, action.t, action.id};
  }));
}

foundation::Outcome SharedStore::toggleReveal(const std::string& cardId) {
  if (!baseURL()) return {};  // without a shared folder nothing happens
  // Local only: the overlay is all there is of it, so its write failing is the failure.
  const auto changed = mutate(snapshotForPruning(), [&](LocalState& state) {
    if (state.reveal == cardId) {
      state.reveal.reset();
      state.revealAt.reset();
    } else {
      state.reveal = cardId;
      state.revealAt = foundation::Date::now().millisecondsSince1970();
    }
  });
  if (changed.outcome.failed()) return foundation::Outcome::failure(overlayNotChanged(changed.outcome));
  return {};
}

}  // namespace velloquin
