// The local overlay, "widget-state.json": in-place actions (ticks, gradings, a card
// turned over) that the widgets show at once, before the organiser app has applied
// them and exported a new snapshot.
//
// Reading is tolerant member by member: a damaged member is empty, the rest survive.
// Entries leave the overlay by `prune` once the snapshot reports them applied or they
// are old enough that the snapshot must contain them.
//
//   velloquin::LocalState state = velloquin::LocalState::decode(bytes);
//   state.prune(snapshot, foundation::Date::now());
//   std::string bytes = state.encoded();  // compact JSON
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/snapshot.hpp"
#include "data/toggle_table.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {

/// One flash-card grading.
struct LocalReview {
  std::string card;
  std::int64_t g = 0;  // the grade as given, not limited to 0…3
  double t = 0;  // ms since 1970
  std::string action;
  bool wasNew = false;
  friend bool operator==(const LocalReview&, const LocalReview&) = default;
};

struct LocalState {
  /// Toggles older than this (ms) are dropped: the snapshot must have caught up by now.
  static constexpr double kMaxAgeMs = 604'800'000;
  /// Toggles this much (ms) older than the snapshot's generation are in it already.
  static constexpr double kGenerationSlackMs = 600'000;
  /// A card stays turned over this long (ms).
  static constexpr double kRevealMs = 1'800'000;

  ToggleTable tasks;  // by task id
  ToggleTable checks;  // by note id + "#" + checkbox index
  std::vector<LocalReview> reviews;  // oldest first
  Opt<std::string> reveal;  // card turned over
  Opt<double> revealAt;  // ms since 1970

  /// The overlay in `bytes`; the empty state when they are not a JSON object, and empty
  /// members where a member is missing, of the wrong type or has one bad entry.
  static LocalState decode(std::string_view bytes);
  /// As `decode`, but std::nullopt when the bytes as a whole are not a readable JSON object
  /// (not JSON, not UTF-8, nested too deep): nothing of them could be kept.
  static Opt<LocalState> decodeReadable(std::string_view bytes);
  /// Compact JSON; "reveal" and "revealAt" only when present.
  std::string encoded() const;

  /// Drops entries the snapshot applied or that are too old, and a reveal that timed out.
  void prune(const Opt<Snapshot>& with, foundation::Date now);
  /// Until when (ms since 1970) pruning again against the same snapshot drops nothing
  /// more, as no entry or reveal times out before.
  double unchangedByPruningUntilMs() const;

  friend bool operator==(const LocalState&, const LocalState&) = default;
};

}  // namespace velloquin

template <>
struct std::hash<velloquin::LocalToggle> {
  std::size_t operator()(const velloquin::LocalToggle& value) const noexcept;
};
template <>
struct std::hash<velloquin::LocalReview> {
  std::size_t operator()(const velloquin::LocalReview& value) const noexcept;
};
