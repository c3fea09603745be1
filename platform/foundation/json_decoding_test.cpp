#include "platform/foundation/json_decoding.hpp"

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
    KeyedDecodingContainer c(value);
    Point p;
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
  for (const char* json : {"1", "0", "\"true\"", "null"}) {
    auto decoded = JSONDecoder::decode<bool>(json);
    ASSERT_FALSE(decoded.ok()) << json;
    EXPECT_EQ(decoded.error().kind, Kind::typeMismatch) << json;
  }
  EXPECT_FALSE(JSONDecoder::decode<std::string>("5").ok());
  EXPECT_EQ(JSONDecoder::decode<std::string>("\"\"").value(), "");
  EXPECT_DOUBLE_EQ(JSONDecoder::decode<double>("7").value(), 7.0);
  EXPECT_DOUBLE_EQ(JSONDecoder::decode<double>("18446744073709551615").value(), 1.8446744073709552e19);
  EXPECT_FALSE(JSONDecoder::decode<double>("\"7\"").ok());
}

TEST(JSONDecoding, ErrorsCarryKindAndPath) {
  struct Case {
    const char* json;
    Kind kind;
    const char* path;
  };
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

TEST(JSONDecoding, PathsNameListIndexesAsNumbersAndDescriptionsNameTheKind) {
  auto decoded = JSONDecoder::decode<std::map<std::string, std::vector<Point>>>(
      R"({"a": [{"x": 1}, {"x": 2, "steps": [true]}]})");
  ASSERT_FALSE(decoded.ok());
  const DecodingError& error = decoded.error();
  ASSERT_EQ(error.codingPath.size(), 4u);
  EXPECT_EQ(error.codingPath[1].intValue, 1);
  EXPECT_FALSE(error.codingPath[2].intValue);
  EXPECT_EQ(dottedPath(error.codingPath), "a.1.steps.0");
  EXPECT_NE(error.description().find("typeMismatch"), std::string::npos);
  EXPECT_NE(error.description().find("a.1.steps.0"), std::string::npos);
}

}  // namespace
}  // namespace foundation
