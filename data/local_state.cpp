#include "data/local_state.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/foundation/json_decoding.hpp"

template <>
struct foundation::JSONDecodable<velloquin::LocalToggle> {
  static Decoded<velloquin::LocalToggle> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::LocalToggle r;
    r.value = c.decode<bool>("value");
    r.t = c.decode<double>("t");
    r.action = c.decode<std::string>("action");
    return c.finish(std::move(r));
  }
};

template <>
struct foundation::JSONDecodable<velloquin::LocalReview> {
  static Decoded<velloquin::LocalReview> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::LocalReview r;
    r.card = c.decode<std::string>("card");
    r.g = c.decode<std::int64_t>("g");
    r.t = c.decode<double>("t");
    r.action = c.decode<std::string>("action");
    r.wasNew = c.decode<bool>("wasNew");
    return c.finish(std::move(r));
  }
};

namespace velloquin {
namespace {

nlohmann::json toggleJSON(const LocalToggle& toggle) {
  return {{"value", toggle.value}, {"t", toggle.t}, {"action", toggle.action}};
}

nlohmann::json togglesJSON(const std::map<std::string, LocalToggle>& toggles) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, toggle] : toggles) object[key] = toggleJSON(toggle);
  return object;
}

}  // namespace

LocalState LocalState::decode(std::string_view bytes) {
  LocalState state;
  const auto document = foundation::JSONDecoder::parse(bytes);
  if (!document) return state;
  const foundation::DecodingValue root(document.value());
  if (!root.isObject()) return state;
  const foundation::KeyedDecodingContainer c{root};
  using Toggles = std::map<std::string, LocalToggle>;
  state.tasks = c.decodeIfPresentLeniently<Toggles>("tasks").value_or(Toggles{});
  state.checks = c.decodeIfPresentLeniently<Toggles>("checks").value_or(Toggles{});
  state.reviews =
      c.decodeIfPresentLeniently<std::vector<LocalReview>>("reviews").value_or(std::vector<LocalReview>{});
  state.reveal = c.decodeIfPresentLeniently<std::string>("reveal");
  state.revealAt = c.decodeIfPresentLeniently<double>("revealAt");
  return state;
}

std::string LocalState::encoded() const {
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
  const double generatedAt = with && with->generatedAt ? *with->generatedAt : 0.0;

  const auto stale = [&](double t, const std::string& action) {
    return applied.contains(action) || nowMs - t > kMaxAgeMs || t + kGenerationSlackMs < generatedAt;
  };
  std::erase_if(tasks, [&](const auto& entry) { return stale(entry.second.t, entry.second.action); });
  std::erase_if(checks, [&](const auto& entry) { return stale(entry.second.t, entry.second.action); });
  std::erase_if(reviews, [&](const LocalReview& r) { return stale(r.t, r.action); });

  if (revealAt && nowMs - *revealAt > kRevealMs) {
    reveal.reset();
    revealAt.reset();
  }
}

}  // namespace velloquin

std::size_t std::hash<velloquin::LocalToggle>::operator()(
    const velloquin::LocalToggle& value) const noexcept {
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
