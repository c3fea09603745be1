/*
 * Tests of typed JSON decoding, driven through `JSONDecoder::decode`, which parses the text and
 * then calls the `JSONDecodable` specialisation for the target type. `Point` is a record decoded
 * through a `KeyedDecodingContainer`, and the cases check the kind and path each failure reports,
 * missing and null optional members, repeated keys in small and large objects, and the key order
 * in which dictionaries are decoded.
 */
#include "platform/foundation/json_decoding.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

struct Point {
  double x = 0;
  std::optional<std::int64_t> count;
  std::optional<std::vector<std::int64_t>> steps;
};

}  // namespace

template <>
struct foundation::JSONDecodable<Point> {
  static Decoded<Point> decode(const DecodingValue& value) {
    // A non-object value, such as `[1]`, fails here with typeMismatch at the value's own path. The
    // member reads after it then return empty values, and `finish` reports that first error.
    KeyedDecodingContainer c(value);
    Point p;
    // The members are read in this order, and each search starts just after the member found last.
    // Only the first failure is kept, so a bad `x` hides any fault in `count` or `steps`.
    p.x = c.decode<double>("x");
    p.count = c.decodeIfPresent<std::int64_t>("count");
    p.steps = c.decodeIfPresent<std::vector<std::int64_t>>("steps");
    return c.finish(std::move(p));
  }
};

namespace foundation {
namespace {

using Kind = DecodingError::Kind;

TEST(JSONDecoding, IntegersAcceptWholeValuesHoweverWritten) {
  const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
      {"3", 3},
      {"-5", -5},
      {"3.0", 3},
      {"3e2", 300},
      {"-0.0", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"3.5", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"9.3e18", std::nullopt},
      {"1e400", std::nullopt},
      {"\"3\"", std::nullopt},
      {"true", std::nullopt},
  };
  // Whole values pass however they are written. `-0.0` is a floating node whose value is whole, so
  // it gives 0. `9223372036854775808` is an unsigned node one above INT64_MAX, so it fails, and
  // `9.3e18` also lies past that bound.
  for (const auto& [json, expected] : cases) {
    auto decoded = JSONDecoder::decode<std::int64_t>(json);
    ASSERT_EQ(decoded.ok(), expected.has_value()) << json;
    if (expected) {
      EXPECT_EQ(decoded.value(), *expected) << json;
    }
  }
}

TEST(JSONDecoding, FlagsTextsAndNumbersTakeOnlyTheirOwnForm) {
  EXPECT_TRUE(JSONDecoder::decode<bool>("true").ok());
  // At the top level `null` reaches the bool decoder itself, so it is a typeMismatch. Inside a
  // record or list, the caller's null check would report valueNotFound instead.
  for (const char* json : {"1", "0", "\"true\"", "null"}) {
    auto decoded = JSONDecoder::decode<bool>(json);
    ASSERT_FALSE(decoded.ok()) << json;
    EXPECT_EQ(decoded.error().kind, Kind::typeMismatch) << json;
  }
  EXPECT_FALSE(JSONDecoder::decode<std::string>("5").ok());
  EXPECT_EQ(JSONDecoder::decode<std::string>("\"\"").value(), "");
  EXPECT_DOUBLE_EQ(JSONDecoder::decode<double>("7").value(), 7.0);
  // The largest unsigned 64-bit value converted to a double rounds to 2^64.
  EXPECT_DOUBLE_EQ(JSONDecoder::decode<double>("18446744073709551615").value(), 1.8446744073709552e19);
  EXPECT_FALSE(JSONDecoder::decode<double>("\"7\"").ok());
}

TEST(JSONDecoding, ErrorsCarryKindAndPath) {
  struct Case {
    const char* json;
    Kind kind;
    const char* path;
  };
  // A missing `x` in `{}` is reported at the object's path, which is empty here, not at the key. A
  // null list element is valueNotFound at its index, here `steps.2`.
  const Case cases[] = {
      {"not json", Kind::dataCorrupted, ""},
      {"", Kind::dataCorrupted, ""},
      {"[1]", Kind::typeMismatch, ""},
      {"{}", Kind::keyNotFound, ""},
      {R"({"x": null})", Kind::valueNotFound, "x"},
      {R"({"x": "1"})", Kind::typeMismatch, "x"},
      {R"({"x": 1, "count": 2.5})", Kind::dataCorrupted, "count"},
      {R"({"x": 1, "steps": [1, "2"]})", Kind::typeMismatch, "steps.1"},
      {R"({"x": 1, "steps": [1, 2, null]})", Kind::valueNotFound, "steps.2"},
  };
  for (const Case& c : cases) {
    auto decoded = JSONDecoder::decode<Point>(c.json);
    ASSERT_FALSE(decoded.ok()) << c.json;
    EXPECT_EQ(decoded.error().kind, c.kind) << c.json;
    EXPECT_EQ(dottedPath(decoded.error().codingPath), c.path) << c.json;
    EXPECT_FALSE(decoded.error().debugDescription.empty()) << c.json;
  }
}

TEST(JSONDecoding, OptionalMembersTreatMissingAndNullAlikeAndIgnoreUnknownKeys) {
  for (const char* json : {R"({"x": 1.5})", R"({"x": 1.5, "count": null, "extra": {"a": []}})"}) {
    auto decoded = JSONDecoder::decode<Point>(json);
    ASSERT_TRUE(decoded.ok()) << json;
    EXPECT_DOUBLE_EQ(decoded.value().x, 1.5);
    EXPECT_FALSE(decoded.value().count.has_value()) << json;
  }
}

TEST(JSONDecoding, NumbersThatDoNotFitAreNamedAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"2.5", "Parsed JSON number <2.5> does not fit in Int64."},
      {"9223372036854775808", "Parsed JSON number <9223372036854775808> does not fit in Int64."},
      {"99999999999999999999", "Parsed JSON number <1e+20> does not fit in Int64."},
      {"-9.3e18", "Parsed JSON number <-9.3e+18> does not fit in Int64."},
  };
  // The message prints the number as JSON writes the stored node. `99999999999999999999` is past
  // the unsigned range, so it is stored as a floating node and appears as `1e+20`.
  for (const auto& [json, description] : cases) {
    auto decoded = JSONDecoder::decode<std::int64_t>(json);
    ASSERT_FALSE(decoded.ok()) << json;
    EXPECT_EQ(decoded.error().kind, Kind::dataCorrupted) << json;
    EXPECT_EQ(decoded.error().debugDescription, description) << json;
  }
}

TEST(JSONDecoding, ARepeatedKeyTakesItsLastValue) {
  struct Case {
    const char* json;
    std::optional<double> x;
    std::optional<std::int64_t> count;
  };
  // With a repeated key, the object's member lookup scans every member and keeps the last match.
  // That last value alone is decoded: an earlier bad value is ignored, a later null counts as
  // absent, and a later bad value fails the record.
  const Case cases[] = {
      {R"({"x": "bad", "x": 1})", 1, std::nullopt},
      {R"({"x": 1, "count": 2, "x": 3})", 3, 2},
      {R"({"count": 2, "x": 1, "count": null})", 1, std::nullopt},
      {R"({"count": 2.5, "x": 1, "count": 4})", 1, 4},
      {R"({"x": 1, "x": "bad"})", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    auto decoded = JSONDecoder::decode<Point>(c.json);
    ASSERT_EQ(decoded.ok(), c.x.has_value()) << c.json;
    if (!c.x) continue;
    EXPECT_EQ(decoded.value().x, *c.x) << c.json;
    EXPECT_EQ(decoded.value().count, c.count) << c.json;
  }

  auto map = JSONDecoder::decode<std::map<std::string, Point>>(
      R"({"b": {"x": 1}, "a": {"x": 2}, "b": {"x": 3}})");
  ASSERT_TRUE(map.ok());
  ASSERT_EQ(map.value().size(), 2u);
  EXPECT_EQ(map.value().at("b").x, 3);
}

TEST(JSONDecoding, RepeatedKeysAreFoundInLargeObjectsToo) {
  // Objects past a handful of keys spot repeats by a set of their keys.
  const auto object = [](int keys, int repeated) {
    std::string text = "{";
    for (int k = 0; k < keys; ++k) text += fmt::format("\"k{}\": {{\"x\": {}}}, ", k, k);
    if (repeated >= 0) text += fmt::format("\"k{}\": {{\"x\": -1}}, ", repeated);
    return text + "\"x\": 0.5}";
  };
  struct Case {
    int keys;
    int repeated;  // -1: none
  };
  const Case cases[] = {{5, -1}, {5, 0}, {16, 15}, {17, 0}, {17, 16}, {100, 42}, {3000, 0}, {3000, 2999}, {3000, -1}};
  for (const Case& c : cases) {
    const std::string json = object(c.keys, c.repeated);
    auto map = JSONDecoder::decode<std::map<std::string, Point>>(
        json.substr(0, json.rfind(',')) + "}");
    ASSERT_TRUE(map.ok()) << c.keys << " " << c.repeated;
    ASSERT_EQ(map.value().size(), static_cast<std::size_t>(c.keys)) << c.keys << " " << c.repeated;
    for (int k = 0; k < c.keys; ++k) {
      // The repeated key yields -1 because its later value replaces the first.
      EXPECT_EQ(map.value().at(fmt::format("k{}", k)).x, k == c.repeated ? -1 : k) << c.keys << " " << k;
    }
    // A record among the members finds its own key's last value.
    auto point = JSONDecoder::decode<Point>(json);
    ASSERT_TRUE(point.ok()) << c.keys;
    EXPECT_EQ(point.value().x, 0.5) << c.keys;
  }
  // The string `x` inserted right after the opening brace is shadowed by the final `"x": 0.5`.
  auto repeatedX = JSONDecoder::decode<Point>(object(40, -1).insert(1, "\"x\": \"first\", "));
  ASSERT_TRUE(repeatedX.ok());
  EXPECT_EQ(repeatedX.value().x, 0.5);
  // Replacing `0.5` makes the last `x` null, so the required member fails with valueNotFound.
  EXPECT_FALSE(JSONDecoder::decode<Point>(object(40, -1) .replace(object(40, -1).rfind("0.5"), 3, "1, \"x\": null")).ok());
}

TEST(JSONDecoding, DictionaryMembersAreDecodedInKeyOrder) {
  // Members are decoded in byte order of their keys. `a` fails first with keyNotFound, even though
  // `b`, which comes first in the text, would give a typeMismatch.
  auto decoded = JSONDecoder::decode<std::map<std::string, Point>>(
      R"({"b": {"x": "wrong"}, "a": {}, "c": {"x": 1}})");
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().kind, Kind::keyNotFound);
  EXPECT_EQ(dottedPath(decoded.error().codingPath), "a");
}

TEST(JSONDecoding, PathsNameListIndexesAsNumbersAndDescriptionsNameTheKind) {
  auto decoded = JSONDecoder::decode<std::map<std::string, std::vector<Point>>>(
      R"({"a": [{"x": 1}, {"x": 2, "steps": [true]}]})");
  ASSERT_FALSE(decoded.ok());
  const DecodingError& error = decoded.error();
  // The four steps are key `a`, index 1, key `steps` and index 0. Only the index steps carry
  // `intValue`.
  ASSERT_EQ(error.codingPath.size(), 4u);
  EXPECT_EQ(error.codingPath[1].intValue, 1);
  EXPECT_FALSE(error.codingPath[2].intValue);
  EXPECT_EQ(dottedPath(error.codingPath), "a.1.steps.0");
  EXPECT_NE(error.description().find("typeMismatch"), std::string::npos);
  EXPECT_NE(error.description().find("a.1.steps.0"), std::string::npos);
}

}  // namespace
}  // namespace foundation
