#include "platform/foundation/url_components.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

URLComponents parts(std::optional<std::string> scheme, std::optional<std::string> host, std::string path,
                    std::optional<std::vector<URLQueryItem>> query = std::nullopt) {
  URLComponents c;
  c.scheme = std::move(scheme);
  c.host = std::move(host);
  c.path = std::move(path);
  c.queryItems = std::move(query);
  return c;
}

TEST(URLComponents, EncodesEachPartByItsOwnRules) {
  struct Case {
    URLComponents components;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {parts("velloquin", "lernen", ""), "velloquin://lernen"},
      {parts("velloquin", "a b", "/c d"), "velloquin://a%20b/c%20d"},
      {parts("velloquin", "h", "/süß"), "velloquin://h/s%C3%BC%C3%9F"},
      {parts("velloquin", "h", "/a;b=c:d@e/f"), "velloquin://h/a;b=c:d@e/f"},  // legal in a path
      {parts("velloquin", "h", "/x?y#z[]"), "velloquin://h/x%3Fy%23z%5B%5D"},
      {parts("velloquin", "h", "", std::vector<URLQueryItem>{}), "velloquin://h?"},
      {parts("velloquin", "h", "", std::vector<URLQueryItem>{{"flag", std::nullopt}, {"k", "v w"}}),
       "velloquin://h?flag&k=v%20w"},
      {parts("velloquin", "h", "", std::vector<URLQueryItem>{{"k", "a&b=c+d#e%f"}}),
       "velloquin://h?k=a%26b%3Dc%2Bd%23e%25f"},
      {parts("velloquin", "", ""), "velloquin://"},
      {parts(std::nullopt, std::nullopt, "a/b"), "a/b"},
      // Parts that cannot form a URL.
      {parts("velloquin", "h", "noslash"), std::nullopt},
      {parts("1abc", "h", ""), std::nullopt},
      {parts("", "h", ""), std::nullopt},
      {parts("ve lloquin", "h", ""), std::nullopt},
      {parts("velloquin", std::nullopt, "//x"), std::nullopt},
      {parts(std::nullopt, std::nullopt, "a:b/c"), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.components.string(), c.expected) << c.expected.value_or("(none)");
  }
}

}  // namespace
}  // namespace foundation
