/*
 * Reads, writes and prunes the widget overlay. Decoding walks the root object once with the
 * on-demand reader and hands each known member to a reader that empties only that member when it
 * is damaged. Encoding builds an nlohmann::json tree and dumps it compactly. The Members tables
 * give json::readValue the keys for strict LocalToggle and LocalReview records, and they must
 * agree with the keys the encoders write, or an encoded overlay would not decode back to itself.
 * Pruning drops entries by applied action, age or generation time, and unchangedByPruningUntilMs
 * tells when age alone could next change that result.
 */
#include "data/local_state.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/foundation/json_records.hpp"

namespace foundation::json {

using velloquin::LocalReview, velloquin::LocalToggle;

template <>
struct Members<LocalToggle> {
  static constexpr auto list = std::tuple{member("value", &LocalToggle::value), member("t", &LocalToggle::t),
                                          member("action", &LocalToggle::action)};
};

template <>
struct Members<LocalReview> {
  // "g" is read as an int64, so a fractional grade such as 1.5 makes the whole reviews array fail.
  static constexpr auto list =
      std::tuple{member("card", &LocalReview::card), member("g", &LocalReview::g), member("t", &LocalReview::t),
                 member("action", &LocalReview::action), member("wasNew", &LocalReview::wasNew)};
};

}  // namespace foundation::json

namespace velloquin {
namespace {

namespace json = foundation::json;

nlohmann::json toggleJSON(const LocalToggle& toggle) {
  return {{"value", toggle.value}, {"t", toggle.t}, {"action", toggle.action}};
}

nlohmann::json togglesJSON(const ToggleTable& toggles) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, toggle] : toggles) object[key] = toggleJSON(toggle);
  return object;
}

/// A table of toggles: empty when it is no object or any entry does not fit.
void readToggles(json::Value& value, ToggleTable& out) {
  std::vector<ToggleTable::value_type> entries;
  bool fits = true;
  const bool isObject = json::forEachField(value, [&](std::string_view key, json::Value& v) {
    // After the first entry that does not fit, later fields are only passed over, since the table
    // is discarded anyway.
    if (!fits) return json::skip(v);
    auto& entry = entries.emplace_back(std::string(key), LocalToggle{});
    // A null entry counts as not fitting, as does a toggle missing "action" or one whose "value"
    // is not a bool.
    fits = !json::takeNull(v) && json::readValue(v, entry.second);
  });
  // All or nothing: one bad entry among good ones, such as a "value" of 1, empties the whole
  // table.
  out = isObject && fits ? ToggleTable(std::move(entries)) : ToggleTable();
}

/// The reviews: empty when they are no array or any element does not fit.
void readReviews(json::Value& value, std::vector<LocalReview>& out) {
  out.clear();
  // Cleared again so that no partly read list survives a failing element.
  if (!json::readValue(value, out)) out.clear();
}

template <class T>
void readLeniently(json::Value& value, Opt<T>& out) {
  // Used for reveal and revealAt: a value of the wrong type, such as a number for reveal, leaves
  // just that member absent.
  if (!json::readValue(value, out)) out.reset();
}

}  // namespace

LocalState LocalState::decode(std::string_view bytes) { return decodeReadable(bytes).value_or(LocalState{}); }

Opt<LocalState> LocalState::decodeReadable(std::string_view bytes) {
  LocalState state;
  const auto read = json::readObjectDocument(bytes, [&](json::Value& root) {
    // Unknown keys are skipped, and a key given twice is read twice, so its last occurrence wins.
    json::forEachField(root, [&](std::string_view key, json::Value& v) {
      if (key == "tasks") readToggles(v, state.tasks);
      else if (key == "checks") readToggles(v, state.checks);
      else if (key == "reviews") readReviews(v, state.reviews);
      else if (key == "reveal") readLeniently(v, state.reveal);
      else if (key == "revealAt") readLeniently(v, state.revealAt);
      else json::skip(v);
    });
  });
  if (read.failed()) return std::nullopt;
  return state;
}

std::string LocalState::encoded() const {
  // Tasks, checks and reviews are always written, even when empty; nlohmann's object keeps its
  // keys sorted.
  nlohmann::json reviewList = nlohmann::json::array();
  for (const LocalReview& r : reviews) {
    reviewList.push_back(
        {{"card", r.card}, {"g", r.g}, {"t", r.t}, {"action", r.action}, {"wasNew", r.wasNew}});
  }
  nlohmann::json object = {
      {"tasks", togglesJSON(tasks)}, {"checks", togglesJSON(checks)}, {"reviews", reviewList}};
  if (reveal) object["reveal"] = *reveal;
  if (revealAt) object["revealAt"] = *revealAt;
  // Texts that are not UTF-8 are written with U+FFFD rather than failing the whole file.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalState::prune(const Opt<Snapshot>& with, foundation::Date now) {
  std::set<std::string, std::less<>> applied;
  if (with && with->appliedActions) applied.insert(with->appliedActions->begin(), with->appliedActions->end());
  const double nowMs = now.secondsSince1970 * 1000.0;
  // A missing generation time counts as 0, so the generation rule can then only drop entries with
  // t below -600,000, which in effect turns it off.
  const double generatedAt = with && with->generatedAt ? *with->generatedAt : 0.0;

  const auto stale = [&](double t, const std::string& action) {
    // All comparisons are strict. With generatedAt = nowMs - 1000, an entry at nowMs - 601,000
    // stays because t + 600,000 equals generatedAt, and an entry exactly 604,800,000 ms old also
    // stays. A future t gives a negative age and stays.
    return applied.contains(action) || nowMs - t > kMaxAgeMs || t + kGenerationSlackMs < generatedAt;
  };
  tasks.eraseIf([&](const auto& entry) { return stale(entry.second.t, entry.second.action); });
  checks.eraseIf([&](const auto& entry) { return stale(entry.second.t, entry.second.action); });
  std::erase_if(reviews, [&](const LocalReview& r) { return stale(r.t, r.action); });

  // Reveals time out by age alone: the applied set is not consulted, and a reveal without revealAt
  // is kept.
  if (revealAt && nowMs - *revealAt > kRevealMs) {
    reveal.reset();
    revealAt.reset();
  }
}

// Age drops an entry only once nowMs exceeds t + kMaxAgeMs, so the minimum of these times bounds
// the next change; it is infinity when nothing can expire. Applied actions and generation time
// stay fixed for one snapshot. For example, a single toggle at t = 1000 gives 604,801,000.
double LocalState::unchangedByPruningUntilMs() const {
  double until = std::numeric_limits<double>::infinity();
  for (const auto& [key, toggle] : tasks) until = std::min(until, toggle.t + kMaxAgeMs);
  for (const auto& [key, toggle] : checks) until = std::min(until, toggle.t + kMaxAgeMs);
  for (const LocalReview& review : reviews) until = std::min(until, review.t + kMaxAgeMs);
  if (revealAt) until = std::min(until, *revealAt + kRevealMs);
  return until;
}

}  // namespace velloquin

std::size_t std::hash<velloquin::LocalToggle>::operator()(
    const velloquin::LocalToggle& value) const noexcept {
  // Fields are folded in declaration order, multiplying by 31 at each step, so equal records hash
  // alike.
  std::size_t h = std::hash<bool>{}(value.value);
  h = h * 31 + std::hash<double>{}(value.t);
  return h * 31 + std::hash<std::string>{}(value.action);
}

std::size_t std::hash<velloquin::LocalReview>::operator()(
    const velloquin::LocalReview& value) const noexcept {
  std::size_t h = std::hash<std::string>{}(value.card);
  h = h * 31 + std::hash<std::int64_t>{}(value.g);
  h = h * 31 + std::hash<double>{}(value.t);
  h = h * 31 + std::hash<std::string>{}(value.action);
  return h * 31 + std::hash<bool>{}(value.wasNew);
}
