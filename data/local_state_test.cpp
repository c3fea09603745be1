/*
 * Tests the overlay's JSON coding and its pruning. The coding tests encode a state with every
 * member set, then damage one member at a time or feed non-object input, to check that decoding
 * keeps the rest and otherwise falls back to the empty state. The pruning tests build small states
 * around the fixed instant kNow, with snapshots decoded from JSON text, and check each age,
 * generation and applied-action rule at its exact boundary.
 */
#include "data/local_state.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/snapshot_decoding.hpp"

namespace velloquin {
namespace {

const LocalToggle kToggle{true, 1000, "A1"};

// Every member is set, and each toggle and review has its own time and action, so a member that is
// lost or mixed up shows in a comparison.
LocalState fullState() {
  LocalState state;
  state.tasks = {{"t1", kToggle}};
  state.checks = {{"n1#0", LocalToggle{false, 2000, "A2"}}};
  state.reviews = {LocalReview{"c1", 7, 3000, "A3", true}};
  state.reveal = "c2";
  state.revealAt = 4000;
  return state;
}

TEST(LocalStateCoding, RoundTripsAndLeavesOutAnAbsentReveal) {
  const LocalState state = fullState();
  // Encoding and then decoding must give back an equal state.
  EXPECT_EQ(LocalState::decode(state.encoded()), state);

  LocalState hidden = state;
  hidden.reveal.reset();
  hidden.revealAt.reset();
  const std::string bytes = hidden.encoded();
  EXPECT_EQ(bytes.find("reveal"), std::string::npos) << bytes;
  // The output is compact, with no line breaks anywhere.
  EXPECT_EQ(bytes.find('\n'), std::string::npos);
  const auto json = nlohmann::json::parse(bytes);
  // Only tasks, checks and reviews remain when the reveal is absent.
  EXPECT_EQ(json.size(), 3u);
  EXPECT_EQ(json["reviews"][0]["g"], 7);
  // The grade must come out as a JSON integer, not as 7.0.
  EXPECT_TRUE(json["reviews"][0]["g"].is_number_integer());
  EXPECT_EQ(LocalState::decode(bytes), hidden);

  // Keys come out sorted, and empty members are still written.
  EXPECT_EQ(LocalState{}.encoded(), R"({"checks":{},"reviews":[],"tasks":{}})");
}

TEST(LocalStateCoding, DamageEmptiesOnlyTheDamagedMember) {
  const std::string good = fullState().encoded();
  auto withMember = [&](const char* key, nlohmann::json value) {
    auto json = nlohmann::json::parse(good);
    json[key] = std::move(value);
    return json.dump();
  };
  struct Case {
    std::string bytes;
    bool tasks, checks, reviews, reveal, revealAt;  // which members survive
  };
  // Each case says which members still equal fullState after decoding. A toggle missing "action",
  // a bare bool, good and bad entries mixed, a wrong container, null, a fractional grade or a null
  // review each empty only their own member.
  const Case cases[] = {
      {good, true, true, true, true, true},
      {withMember("tasks", {{"t1", {{"value", true}, {"t", 1}}}}), false, true, true, true, true},
      {withMember("tasks", {{"t1", kToggle.value}}), false, true, true, true, true},
      {withMember("tasks", {{"ok", {{"value", true}, {"t", 1}, {"action", "x"}}},
                            {"bad", {{"value", 1}, {"t", 1}, {"action", "x"}}}}),
       false, true, true, true, true},
      {withMember("checks", nlohmann::json::array()), true, false, true, true, true},
      {withMember("checks", nullptr), true, false, true, true, true},
      {withMember("reviews", {{{"card", "c"}, {"g", 1.5}, {"t", 1}, {"action", "a"}, {"wasNew", true}}}),
       true, true, false, true, true},
      {withMember("reviews", {nullptr}), true, true, false, true, true},
      {withMember("reveal", 5), true, true, true, false, true},
      {withMember("revealAt", "soon"), true, true, true, true, false},
  };
  const LocalState full = fullState();
  for (const Case& c : cases) {
    const LocalState s = LocalState::decode(c.bytes);
    EXPECT_EQ(s.tasks == full.tasks, c.tasks) << c.bytes;
    EXPECT_EQ(s.checks == full.checks, c.checks) << c.bytes;
    EXPECT_EQ(s.reviews == full.reviews, c.reviews) << c.bytes;
    EXPECT_EQ(s.reveal == full.reveal, c.reveal) << c.bytes;
    EXPECT_EQ(s.revealAt == full.revealAt, c.revealAt) << c.bytes;
    // A damaged table must be empty, not merely different from the full one.
    if (!c.tasks) {
      EXPECT_TRUE(s.tasks.empty()) << c.bytes;
    }
  }
}

TEST(LocalStateCoding, AnythingButAnObjectIsTheEmptyState) {
  // An array, a string, null, no bytes at all and bytes that are not JSON all decode to the
  // default state.
  for (const std::string& bytes : {std::string("[]"), std::string("\"x\""), std::string("null"),
                                  std::string(""), std::string("\x01\xFE\x7F garbage", 12)}) {
    EXPECT_EQ(LocalState::decode(bytes), LocalState{}) << bytes;
  }
  // Of a key given twice the last counts, at every level.
  const LocalState repeated = LocalState::decode(
      R"({"tasks": {"t": {"value": true, "t": 1, "action": "x", "t": 2}, "t": {"value": false, "t": 3, "action": "y"}},
          "reveal": "a", "reveal": "b"})");
  // The second "t" key replaces the first entry as a whole, so the inner repeated "t": 2 leaves no
  // trace.
  EXPECT_EQ(repeated.tasks, (ToggleTable{{"t", LocalToggle{false, 3, "y"}}}));
  EXPECT_EQ(repeated.reveal, "b");
  // A whole grade written 2.0 is an integer; keys that are not listed are ignored.
  EXPECT_EQ(LocalState::decode(R"({"reviews": [{"card": "c", "g": 2.0, "t": 5, "action": "a",
            "wasNew": false, "extra": 1}]})").reviews.at(0).g, 2);
}

// ---- Pruning ----

constexpr double kNow = 1'700'000'000'000;  // ms
// One fixed instant from which every case computes its boundaries.
const foundation::Date kNowDate = foundation::Date::fromMilliseconds(kNow);

Opt<Snapshot> snapshot(const char* json) { return decodeSnapshot(json); }

TEST(LocalStatePruning, DropsAppliedAndOutdatedEntriesAtExactBoundaries) {
  struct Case {
    const char* what;
    double t;
    Opt<Snapshot> with;
    bool stays;
  };
  const char* gen = R"({"generatedAt": 1699999999000})";  // kNow - 1000
  // Each case puts one task toggle, one check toggle and one review at time t, and "stays" tells
  // whether all three survive. The generation cases sit exactly at t + 600,000 = generatedAt and 1
  // ms past it.
  const Case cases[] = {
      {"fresh, no snapshot", kNow - 1000, std::nullopt, true},
      {"exactly seven days", kNow - 604'800'000, std::nullopt, true},
      {"seven days and 1 ms", kNow - 604'800'001, std::nullopt, false},
      {"ten minutes before generation", kNow - 1000 - 600'000, snapshot(gen), true},
      {"ten minutes 1 ms before generation", kNow - 1000 - 600'001, snapshot(gen), false},
      {"no generation time: no ten-minute rule", kNow - 86'400'000, snapshot("{}"), true},
      {"applied, a second old", kNow - 1000, snapshot(R"({"appliedActions": ["X", "A"]})"), false},
      {"other action applied", kNow - 1000, snapshot(R"({"appliedActions": ["B"]})"), true},
      {"from the future", kNow + 5000, std::nullopt, true},
  };
  for (const Case& c : cases) {
    LocalState state;
    state.tasks = {{"t", LocalToggle{true, c.t, "A"}}};
    state.checks = {{"n#1", LocalToggle{true, c.t, "A"}}};
    // A second review, current and with another action, must survive every case and stay last, so
    // erasing keeps the order.
    state.reviews = {LocalReview{"c", 1, c.t, "A", false}, LocalReview{"keep", 1, kNow, "K", false}};
    state.prune(c.with, kNowDate);
    EXPECT_EQ(state.tasks.size(), c.stays ? 1u : 0u) << c.what;
    EXPECT_EQ(state.checks.size(), c.stays ? 1u : 0u) << c.what;
    ASSERT_EQ(state.reviews.size(), c.stays ? 2u : 1u) << c.what;
    EXPECT_EQ(state.reviews.back().card, "keep") << c.what;
  }
}

TEST(LocalStatePruning, RevealTimesOutAfterThirtyMinutesOnly) {
  struct Case {
    Opt<double> revealAt;
    bool stays;
  };
  // Exactly thirty minutes old stays, one millisecond more goes, and no revealAt means no timeout.
  const Case cases[] = {{kNow - 1'800'000, true}, {kNow - 1'800'001, false}, {std::nullopt, true}};
  for (const Case& c : cases) {
    LocalState state;
    state.reveal = "card";
    state.revealAt = c.revealAt;
    // The applied set plays no part for the card turned over.
    state.prune(snapshot(R"({"appliedActions": ["card"]})"), kNowDate);
    EXPECT_EQ(state.reveal.has_value(), c.stays);
    // When the reveal survives its time must be unchanged, and when it goes revealAt goes with it.
    EXPECT_EQ(state.revealAt == c.revealAt, c.stays);
  }
}

TEST(LocalStateRecords, EqualRecordsHashAlike) {
  EXPECT_EQ(std::hash<LocalToggle>{}(kToggle), std::hash<LocalToggle>{}(LocalToggle{true, 1000, "A1"}));
  const LocalReview r{"c", 1, 2, "a", true};
  EXPECT_EQ(std::hash<LocalReview>{}(r), std::hash<LocalReview>{}(LocalReview(r)));
  // Records that differ only in wasNew must compare unequal.
  EXPECT_NE(r, (LocalReview{"c", 1, 2, "a", false}));
}

}  // namespace
}  // namespace velloquin
