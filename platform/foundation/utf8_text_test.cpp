#include "platform/foundation/utf8_text.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(ValidUTF8, ReplacesEveryIllFormedSequenceAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"Lernkarten \u00e4\u00f6\u00fc \U0001F1E8\U0001F1ED", "Lernkarten \u00e4\u00f6\u00fc \U0001F1E8\U0001F1ED"},
      {"\xff\xfe", "\uFFFD\uFFFD"},
      {"[\xc3]", "[\uFFFD]"},  // a two-byte character cut after its lead byte
      {"{\xf0\x9f\x87}", "{\uFFFD}"},  // a flag cut inside its first code point
      {"caf\xc3", "caf\uFFFD"},  // cut at the very end
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is not UTF-8
      {"\xc0\xaf", "\uFFFD\uFFFD"},  // an overlong '/'
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(validUTF8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace foundation
