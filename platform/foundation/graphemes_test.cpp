/*
 * Checks that prefixOfGraphemes and graphemePrefix cut UTF-8 text only after whole grapheme
 * clusters and agree on the text, with graphemePrefix also reporting how many clusters it took.
 */
#include "platform/foundation/graphemes.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// Concatenates `piece` `times` times; zero or a negative count gives an empty string.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(Graphemes, CutsAfterWholeUserPerceivedCharacters) {
  const std::string thumbs = "\U0001F44D\U0001F3FD";  // thumbs up with a skin tone: 2 code points
  const std::string accented = "e\u0301";  // e + combining acute
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // joined sequence
  struct Case {
    std::string text;
    std::size_t count;
    std::string prefix;
    std::size_t clusters;  // how many the prefix holds
  };
  // A count past the end gives the whole text with its real cluster count (the two-family text
  // with 9 gives 3), a zero count or empty text gives nothing, and "\r\n" stays one cluster.
  const Case cases[] = {
      {"abc", 2, "ab", 2},
      {"abc", 5, "abc", 3},
      {"", 3, "", 0},
      {"abc", 0, "", 0},
      {repeated(thumbs, 500), 300, repeated(thumbs, 300), 300},
      {repeated(accented, 4), 3, repeated(accented, 3), 3},
      {family + "x" + family, 2, family + "x", 2},
      {family + "x" + family, 9, family + "x" + family, 3},
      {"\u00e4\u00f6\u00fc\u00df", 3, "\u00e4\u00f6\u00fc", 3},
      {"a\r\nb", 2, "a\r\n", 2},
      {"ab\xFF" "cd", 3, "ab\uFFFD", 3},  // not UTF-8: replaced, never passed on raw
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prefixOfGraphemes(c.text, c.count), c.prefix) << c.text << " / " << c.count;
    const GraphemePrefix taken = graphemePrefix(c.text, c.count);
    EXPECT_EQ(taken.text, c.prefix) << c.text << " / " << c.count;
    EXPECT_EQ(taken.clusters, c.clusters) << c.text << " / " << c.count;
  }
}

}  // namespace
}  // namespace foundation
