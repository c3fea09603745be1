#include "platform/foundation/terminal_text.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(TerminalSafe, WritesControlCharactersAsVisibleEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"0343226A-FAC4", "0343226A-FAC4"},
      {"Lernkarten \u00e4\u00df \U0001F4DA", "Lernkarten \u00e4\u00df \U0001F4DA"},
      {"a\x1b[2Jb", "a\\u001B[2Jb"},  // clears the screen when printed raw
      {"\x1b]0;Titel\x07", "\\u001B]0;Titel\\u0007"},  // retitles the window
      {"x\ry\n", "x\\u000Dy\\u000A"},
      {"\x7f", "\\u007F"},
      {"\u009b" "31m", "\\u009B31m"},  // the one-character CSI of eight-bit terminals
      {"\u00a0", "\u00a0"},  // the first printable character after them stays
      {"bad\xff", "bad\uFFFD"},
      {std::string("n\0l", 3), "n\\u0000l"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(terminalSafe(text), shown) << text;
}

}  // namespace
}  // namespace foundation
