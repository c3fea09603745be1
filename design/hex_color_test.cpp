#include "design/hex_color.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velloquin {
namespace {

struct HexCase {
  std::optional<std::string> text;
  std::optional<std::uint32_t> rgb;  // none: not a colour
};

TEST(HexColorTest, ParsesColourTexts) {
  const std::vector<HexCase> cases = {
      {"9C5A2E", 0x9C5A2E},
      {"#9c5a2e", 0x9C5A2E},
      {"#FFFFFF", 0xFFFFFF},
      {"000000", 0x000000},
      {" \t#9C5A2E\t ", 0x9C5A2E},
      {"\u00A0#9C5A2E\u3000", 0x9C5A2E},  // space separators other than U+0020 count as blanks
      {"+12345", 0x012345},               // the integer parser takes a leading plus
      {"-00000", 0x000000},               // and a minus sign for zero
      {"-00001", std::nullopt},
      {"#+-1234", std::nullopt},
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {" \t ", std::nullopt},
      {"#", std::nullopt},
      {"##9C5A2E", std::nullopt},
      {"#9C5A2E\n", std::nullopt},  // a line break is not trimmed
      {"\n9C5A2E", std::nullopt},
      {"9C5A2", std::nullopt},
      {"9C5A2E0", std::nullopt},
      {"9C5G2E", std::nullopt},
      {"9C 5A2", std::nullopt},
      {"9C5A2\u00E9", std::nullopt},     // six characters, one not a digit
      {"9C5A2E\u0301", std::nullopt},    // a combining mark joins the last digit
      {std::string("9C5\0A2", 6), std::nullopt},
      {"\xFF\xFE" "9C5A2E", std::nullopt},  // broken UTF-8 is not trimmed away
  };
  for (const HexCase& c : cases) {
    const std::optional<ui::Color> got = colorFromHex(c.text);
    const std::string label = c.text ? "\"" + *c.text + "\"" : "none";
    if (!c.rgb) {
      EXPECT_FALSE(got.has_value()) << label;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << label;
    EXPECT_EQ(*got, ui::Color::rgb(*c.rgb)) << label;
  }
}

TEST(HexColorTest, ColourIsOpaqueWithByteComponents) {
  const ui::RGBA c = colorFromHex("+12345")->resolve(ui::ColorScheme::dark);
  EXPECT_EQ(c, (ui::RGBA{0x01 / 255.0, 0x23 / 255.0, 0x45 / 255.0, 1}));
}

}  // namespace
}  // namespace velloquin
