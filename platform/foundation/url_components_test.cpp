/*
 * Checks URLComponents::string() against a table of parts and the exact text each should give, or
 * absence where the parts cannot form a URL; each row covers one encoding rule or one refusal.
 */
#include "platform/foundation/url_components.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

// Builds the components field by field so each table row fits on one line; queryItems stays absent
// unless given, which means no "?" in the output.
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
  // The rows keep an empty query list (a bare "?") apart from a bare item name (no "="); the
  // refused rows pair a path without "/" after a host, "//x" without a host, "a:b/c" without a
  // scheme, and scheme texts that are empty, digit-first or contain a blank.
  const std::vector<Case> cases = {
      {parts("board", "lernen", ""), "board://lernen"},
      {parts("board", "a b", "/c d"), "board://a%20b/c%20d"},
      {parts("board", "h", "/süß"), "board://h/s%C3%BC%C3%9F"},
      {parts("board", "h", "/a;b=c:d@e/f"), "board://h/a;b=c:d@e/f"},  // legal in a path
      {parts("board", "h", "/x?y#z[]"), "board://h/x%3Fy%23z%5B%5D"},
      {parts("board", "h", "", std::vector<URLQueryItem>{}), "board://h?"},
      {parts("board", "h", "", std::vector<URLQueryItem>{{"flag", std::nullopt}, {"k", "v w"}}),
       "board://h?flag&k=v%20w"},
      {parts("board", "h", "", std::vector<URLQueryItem>{{"k", "a&b=c+d#e%f"}}),
       "board://h?k=a%26b%3Dc%2Bd%23e%25f"},
      {parts("board", "", ""), "board://"},
      {parts(std::nullopt, std::nullopt, "a/b"), "a/b"},
      // Parts that cannot form a URL.
      {parts("board", "h", "noslash"), std::nullopt},
      {parts("1abc", "h", ""), std::nullopt},
      {parts("", "h", ""), std::nullopt},
      {parts("ve lloquin", "h", ""), std::nullopt},
      {parts("board", std::nullopt, "//x"), std::nullopt},
      {parts(std::nullopt, std::nullopt, "a:b/c"), std::nullopt},
  };
  for (const auto& c : cases) {
    // The expected text, or "(none)", is streamed so a failure names its row.
    EXPECT_EQ(c.components.string(), c.expected) << c.expected.value_or("(none)");
  }
}

}  // namespace
}  // namespace foundation
