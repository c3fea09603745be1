/*
 * Tests that only the document as a whole can fail, and that syntax faults fail it wherever they
 * sit. They also cover how numbers and escapes are read, the nesting bound, that the last value of
 * a repeated key counts, that key order is free, and that a wrong-typed top-level scalar fails
 * alone.
 */
#include "data/snapshot_decoding.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/snapshot_decoding_fixture.hpp"

namespace velloquin {
namespace {

using namespace snapshot_test;

TEST(SnapshotDecoding, OnlyTheDocumentAsAWholeCanFail) {
  // Trailing text after the object, an empty input and a leading 0xFF 0xFE pair all fail like a
  // wrong top-level type; unknown keys with any well-formed value still decode.
  const std::pair<const char*, bool> cases[] = {
      {"{}", true},      {R"({"unknown": [1, {"x": null}]})", true},
      {"[]", false},     {"\"text\"", false},
      {"3", false},      {"true", false},
      {"null", false},   {"", false},
      {"{", false},      {"{} trailing", false},
      {"\xFF\xFE{}", false},
  };
  for (const auto& [json, decodes] : cases) {
    EXPECT_EQ(decodeSnapshot(json).has_value(), decodes) << json;
  }
  // The empty object decodes with every member absent, not defaulted.
  const Snapshot empty = decoded("{}");
  EXPECT_FALSE(empty.v || empty.generatedAt || empty.appVersion || empty.appliedActions ||
               empty.notes || empty.tasks || empty.boards || empty.projects || empty.papers ||
               empty.events || empty.learn || empty.today || empty.quotes);
}

TEST(SnapshotDecoding, AWholeDocumentFailureNamesTheFault) {
  struct Case {
    const char* json;
    foundation::DecodingError::Kind kind;
    const char* descriptionStart;
  };
  using Kind = foundation::DecodingError::Kind;
  // The column is 1-based and names the character where reading stopped. In "[1, {]" the ']' at
  // column 6 stands where a key was expected. The tasks case is 35 characters long, so column 36
  // is the end of input where a closing bracket is missing. In {"v": 1e400} the out-of-range
  // number starts at column 7.
  const Case cases[] = {
      {"[]", Kind::typeMismatch, "Expected to decode Dictionary<String, Any> but found an array instead."},
      {"\"text\"", Kind::typeMismatch, "Expected to decode Dictionary<String, Any> but found a string instead."},
      {"-3", Kind::typeMismatch, "Expected to decode Dictionary<String, Any> but found a number instead."},
      {"2.5", Kind::typeMismatch, "Expected to decode Dictionary<String, Any> but found a number instead."},
      {"false", Kind::typeMismatch, "Expected to decode Dictionary<String, Any> but found a boolean instead."},
      {"null", Kind::typeMismatch, "Expected to decode Dictionary<String, Any> but found null instead."},
      {"[1, {]", Kind::dataCorrupted, "The given data was not valid JSON. (line 1, column 6: "},
      {R"({"tasks": [{"id": "a"}, {"id": "b"})", Kind::dataCorrupted,
       "The given data was not valid JSON. (line 1, column 36: "},
      {R"({"v": 1e400})", Kind::dataCorrupted, "The given data was not valid JSON. (line 1, column 7: "},
      // The place counts lines; a word that only starts like true is named as such.
      {"{\n \"a\": [tru]}", Kind::dataCorrupted,
       "The given data was not valid JSON. (line 2, column 8: Problem while parsing an atom starting with the letter 't'"},
  };
  for (const Case& c : cases) {
    const auto decoded = decodeSnapshotReportingFailure(c.json);
    ASSERT_FALSE(decoded.ok()) << c.json;
    EXPECT_EQ(decoded.error().kind, c.kind) << c.json;
    // Whole-document failures carry an empty coding path.
    EXPECT_TRUE(decoded.error().codingPath.empty()) << c.json;
    EXPECT_TRUE(decoded.error().debugDescription.starts_with(c.descriptionStart))
        << c.json << ": " << decoded.error().debugDescription;
  }
}

// Syntax is checked throughout the document, so malformed text fails it even inside unknown keys,
// skipped members, or a task whose id type alone would merely drop it.
TEST(SnapshotDecoding, FaultsInValuesNobodyReadsFailTheDocument) {
  const char* const broken[] = {
      R"({"unknown": [tru]})",
      R"({"unknown": {"a" 1}})",
      R"({"unknown": [1,]})",
      R"({"unknown": "\x"})",
      R"({"unknown": "\uD800"})",
      R"({"unknown": 01})",
      R"({"unknown": -})",
      R"({"unknown": 1e400})",
      R"({"tasks": [{"id": "a", "whatever": [1, }]})",
      R"({"tasks": [{"id": "a", "done": [nul]}]})",
      R"({"tasks": [{"id": 5, "title": 1.}]})",
      R"({"v": "2", "learn": {"streak": {"a": [1 2]}}})",
      R"({"today": {"free": 12.5, "items": [{"t": tru}]}})",
      "{} {}",
      "{}]",
  };
  for (const char* json : broken) {
    const auto decoded = decodeSnapshotReportingFailure(json);
    ASSERT_FALSE(decoded.ok()) << json;
    EXPECT_EQ(decoded.error().kind, foundation::DecodingError::Kind::dataCorrupted) << json;
    EXPECT_TRUE(decoded.error().debugDescription.starts_with("The given data was not valid JSON. ("))
        << json << ": " << decoded.error().debugDescription;
  }
}

TEST(SnapshotDecoding, NumbersAreReadAsJSONWritesThem) {
  struct Case {
    const char* json;
    Opt<std::int64_t> v;
    Opt<double> generatedAt;
  };
  // Integer members accept any form that is exactly an integer: 1e00000000000000000001 gives 10.
  // 99999999999999999999 does not fit v, so v is absent, yet generatedAt reads it as 1e20. The
  // text one below INT64_MIN is expected to give INT64_MIN. The vast negative exponent underflows
  // to 0.0 rather than failing.
  const Case cases[] = {
      // Exponents of twenty digits and more are still numbers.
      {R"({"v": 1e00000000000000000001, "generatedAt": 2.5E+00000000000000000000})", 10, 2.5},
      {R"({"generatedAt": 1e-00000000000000000000400})", std::nullopt, 0.0},
      {R"({"v": 99999999999999999999, "generatedAt": 99999999999999999999})", std::nullopt, 1e20},
      {R"({"v": -9223372036854775809, "generatedAt": 18446744073709551615})", INT64_MIN,
       18446744073709551615.0},
      {R"({"v": 3e0, "generatedAt": -0})", 3, 0.0},
  };
  for (const Case& c : cases) {
    const Snapshot s = decoded(c.json);
    EXPECT_EQ(s.v, c.v) << c.json;
    EXPECT_EQ(s.generatedAt, c.generatedAt) << c.json;
  }
  // The whole number zero has no sign.
  EXPECT_FALSE(std::signbit(decoded(R"({"generatedAt": -0})").generatedAt.value_or(-1.0)));
  EXPECT_TRUE(std::signbit(decoded(R"({"generatedAt": -0.0})").generatedAt.value_or(1.0)));
  // A magnitude beyond double range fails the whole document, unlike underflow.
  EXPECT_FALSE(decodeSnapshot(R"({"generatedAt": -1e99999999999999999999})").has_value());
}

TEST(SnapshotDecoding, EscapedTextsAndKeysAreReadUnescaped) {
  const Snapshot s = decoded(R"({"\u0076": 3, "appVersion": "a\nb\u00e9\"\\",
      "tasks": [{"\u0069d": "\ud83d\ude00", "title": "plain"}], "appliedActions": ["\/x", "y"]})");
  EXPECT_EQ(s.v, 3);
  EXPECT_EQ(s.appVersion, "a\nb\u00e9\"\\");
  ASSERT_EQ(idsOf(s.tasks), (std::vector<std::string>{"\U0001F600"}));
  EXPECT_EQ(s.tasks->at(0).title, "plain");
  EXPECT_EQ(s.appliedActions, (std::vector<std::string>{"/x", "y"}));
}

TEST(SnapshotDecoding, NestingIsBoundedWithoutCrashing) {
  const auto nested = [](int depth) {
    // The deep nesting sits in an unknown member x of a task, so it is only skipped, yet it still
    // counts towards the bound.
    return R"({"v": 1, "tasks": [{"id": "a", "x": )" + std::string(depth, '[') + std::string(depth, ']') +
           "}]}";
  };
  EXPECT_EQ(decoded(nested(1000)).tasks->size(), 1u);
  // 1000 levels decode and 1100 already fail, with dataCorrupted rather than a crash even at
  // 200000.
  for (const int depth : {1100, 200000}) {
    const auto decodedDeep = decodeSnapshotReportingFailure(nested(depth));
    ASSERT_FALSE(decodedDeep.ok()) << depth;
    EXPECT_EQ(decodedDeep.error().kind, foundation::DecodingError::Kind::dataCorrupted) << depth;
  }
}

TEST(SnapshotDecoding, ARepeatedKeyTakesItsLastValue) {
  // Traced: v 1 then 2.5 leaves v absent. The second tasks list wins; its first element ends with
  // title "T", while its second ends with done 1 and is dropped. events and today take their later
  // values, and boards ends as null. The second learn replaces the first; its newRoom ends as "x"
  // and so is absent, streak ends as 4, and cards ends as c2.
  const Snapshot s = decoded(R"({
    "v": 1, "v": 2.5, "appVersion": 3, "appVersion": "2.0",
    "tasks": [{"id": "gone"}], "events": {"id": "not a list"},
    "tasks": [{"title": 7, "id": "a", "title": "T"}, {"id": "b", "done": true, "done": 1}],
    "events": [{"start": "2024-05-01", "id": "e"}], "boards": [{"id": "b"}], "boards": null,
    "today": {"free": 12.5}, "today": {"free": 12},
    "learn": {"cards": [{"id": "gone"}]},
    "learn": {"newRoom": 3, "newRoom": "x", "streak": "x", "streak": 4, "skipped": [{"a": [1]}],
              "cards": [{"id": "c1"}], "decks": [{"name": "D"}], "cards": [{"id": "c2"}]}
  })");
  EXPECT_FALSE(s.v);
  EXPECT_EQ(s.appVersion, "2.0");
  ASSERT_EQ(idsOf(s.tasks), (std::vector<std::string>{"a"}));
  EXPECT_EQ(s.tasks->at(0).title, "T");
  EXPECT_EQ(idsOf(s.events), (std::vector<std::string>{"e"}));
  EXPECT_FALSE(s.boards);
  EXPECT_EQ(s.today->free, 12);
  ASSERT_TRUE(s.learn);
  EXPECT_FALSE(s.learn->newRoom);
  EXPECT_EQ(s.learn->streak, 4);
  EXPECT_EQ(idsOf(s.learn->cards), (std::vector<std::string>{"c2"}));
  EXPECT_EQ(s.learn->decks->size(), 1u);
  EXPECT_FALSE(decoded(R"({"learn": {"newRoom": 3}, "learn": 5})").learn);
}

TEST(SnapshotDecoding, MembersMayStandInAnyOrder) {
  const Snapshot s = decoded(R"({"quotes": [{"comment": "M", "color": "ffff00", "src": "S",
      "cite": "C", "text": "X", "docId": "d", "id": "q"}], "v": 1})");
  // The aggregate's order id, docId, text, cite, src, color, comment matches the Members list, not
  // the order written in the JSON.
  EXPECT_EQ(s.quotes->at(0), (QuoteItem{"q", "d", "X", "C", "S", "ffff00", "M"}));
  EXPECT_EQ(s.v, 1);
}

TEST(SnapshotDecoding, TopLevelScalarsFailAlone) {
  struct Case {
    const char* json;
    Opt<std::int64_t> v;
  };
  // v takes 2, 2.0 and 2e0 as the integer 2; a fraction, an out-of-range whole number, a string or
  // null leave only v absent.
  const Case cases[] = {
      {R"({"v": 2})", 2},
      {R"({"v": 2.0})", 2},
      {R"({"v": 2e0})", 2},
      {R"({"v": 2.5})", std::nullopt},
      {R"({"v": 99999999999999999999})", std::nullopt},
      {R"({"v": "2"})", std::nullopt},
      {R"({"v": null})", std::nullopt},
  };
  for (const Case& c : cases) {
    // Inserting at index 1 puts the extra members right after the opening brace, so each case
    // checks that its bad v does not disturb its neighbours.
    const std::string json = std::string(c.json).insert(1, R"("appVersion": "1.2", "generatedAt": 5, )");
    const Snapshot s = decoded(json);
    EXPECT_EQ(s.v, c.v) << json;
    EXPECT_EQ(s.appVersion, "1.2") << json;
    EXPECT_EQ(s.generatedAt, 5.0) << json;
  }
  EXPECT_FALSE(decoded(R"({"generatedAt": "soon"})").generatedAt);
  EXPECT_FALSE(decoded(R"({"appVersion": 3})").appVersion);
}

}  // namespace
}  // namespace velloquin
