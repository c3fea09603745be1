#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/shared_store.hpp"
#include "data/snapshot_file.hpp"
#include "data/store_lock.hpp"
#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/date.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/graphemes.hpp"
#include "platform/foundation/uuid.hpp"

namespace velloquin {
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
  if (!bytes) return LocalState{};
  return LocalState::decode(bytes.value());
}

void SharedStore::writeState(const LocalState& state) {
  const auto path = stateURL();
  if (!path) return;
  // Errors are swallowed: the action file already stands, and the snapshot catches up.
  (void)foundation::writeFileAtomically(*path, state.encoded());
}

void SharedStore::mutate(const std::function<void(LocalState&)>& change) {
  const StoreLock lock(baseURL(), /*createFolder=*/true);
  if (!lock.held()) {
    // Without the lock another process could interleave and one update would be lost; fail
    // like a write that failed, and say why, since nothing else will.
    if (const auto locked = lock.outcome(); locked.failed()) {
      fmt::print(stderr, "Widget-Zustand nicht geändert: {}\n", locked.error());
    }
    return;
  }
  LocalState state = readState();
  // The snapshot as the widgets' loads have it: an unchanged one is not decoded again.
  const auto base = baseURL();
  state.prune(base ? readSnapshotFile(*base / kSnapshotFileName) : SharedSnapshot(), foundation::Date::now());
  change(state);
  writeState(state);
}

Opt<SharedStore::Enqueued> SharedStore::enqueue(nlohmann::json payload) {
  const auto base = baseURL();
  if (!base) return std::nullopt;
  const std::filesystem::path queue = *base / kQueueFolderName;
  (void)foundation::createDirectories(queue);  // a failure shows in the write below
  // A link in the folder's place would send the actions elsewhere; like the lock file, refuse it.
  std::error_code ignored;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(queue, ignored))) return std::nullopt;

  const std::string id = foundation::UUID().uuidString();
  const std::int64_t t = std::llround(foundation::Date::now().secondsSince1970 * 1000.0);
  if (!payload.is_object()) return std::nullopt;
  payload["id"] = id;
  payload["t"] = t;

  const auto bytes = serialise(payload);
  if (!bytes) return std::nullopt;
  if (foundation::writeFileAtomically(queue / fmt::format("{}-{}.json", t, id), *bytes).failed()) {
    return std::nullopt;
  }
  return Enqueued{id, static_cast<double>(t)};
}

void SharedStore::toggleTask(const std::string& taskId, bool done) {
  const auto action = enqueue({{"type", "task.toggle"}, {"taskId", taskId}, {"done", done}});
  if (!action) return;
  mutate([&](LocalState& state) { state.tasks[taskId] = LocalToggle{done, action->t, action->id}; });
}

void SharedStore::grade(const std::string& cardId, std::int64_t grade, bool wasNew) {
  const std::int64_t limited = std::clamp<std::int64_t>(grade, 0, 3);
  const auto action = enqueue({{"type", "card.grade"}, {"cardId", cardId}, {"grade", limited}});
  if (!action) return;
  mutate([&](LocalState& state) {
    state.reviews.push_back(LocalReview{cardId, grade, action->t, action->id, wasNew});
    if (state.reviews.size() > kReviewLimit) {
      state.reviews.erase(state.reviews.begin(),
                          state.reviews.end() - static_cast<std::ptrdiff_t>(kReviewLimit));
    }
    if (state.reveal == cardId) {  // grading turns the card back
      state.reveal.reset();
      state.revealAt.reset();
    }
  });
}

void SharedStore::toggleNoteCheck(const std::string& noteId, std::int64_t index, bool checked,
                                  const std::string& text) {
  const auto action = enqueue({{"type", "note.check"},
                               {"noteId", noteId},
                               {"index", index},
                               {"checked", checked},
                               {"text", foundation::prefixOfGraphemes(text, kNoteTextLimit)}});
  if (!action) return;
  mutate([&](LocalState& state) {
    state.checks[noteId + "#" + std::to_string(index)] = LocalToggle{checked, action->t, action->id};
  });
}

void SharedStore::toggleReveal(const std::string& cardId) {
  mutate([&](LocalState& state) {
    if (state.reveal == cardId) {
      state.reveal.reset();
      state.revealAt.reset();
    } else {
      state.reveal = cardId;
      state.revealAt = foundation::Date::now().millisecondsSince1970();
    }
  });
}

}  // namespace velloquin
