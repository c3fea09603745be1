/*
 * Tests of how colours resolve. Hex colours become byte-over-255 components and print back as the
 * same hex string, and adaptive colours flip between the light and dark schemes. Opacity
 * multiplies the colour's own alpha, and `drawnColor` remaps a colour for each widget rendering
 * mode.
 */
#include <gtest/gtest.h>

#include "platform/ui/color.hpp"

namespace ui {
namespace {

constexpr RGBA kAccent{0x2F / 255.0, 0x7D / 255.0, 0xF6 / 255.0, 1};

// Checks each channel within 1e-6 and tags any failure with `what`, because byte-over-255 values
// are not exact in binary floating point.
void expectRGBA(const RGBA& actual, const RGBA& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-6) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-6) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-6) << what;
}

TEST(Color, HexComponentsAreExactlyBytesOver255) {
  const RGBA c = Color::rgb(0xFCFAF6).resolve(ColorScheme::light);
  expectRGBA(c, {252 / 255.0, 250 / 255.0, 246 / 255.0, 1}, "FCFAF6");
  EXPECT_EQ(hexString(c), "#FCFAF6");
}

TEST(Color, AdaptiveColoursFollowTheScheme) {
  expectRGBA(Color::primary().resolve(ColorScheme::light), {0, 0, 0, 1}, "primary light");
  expectRGBA(Color::primary().resolve(ColorScheme::dark), {1, 1, 1, 1}, "primary dark");
  expectRGBA(Color::secondary().resolve(ColorScheme::light), {0, 0, 0, 0.55}, "secondary");
  // The opacity multiplies the secondary colour's own alpha rather than replacing it: 0.55 × 0.7 =
  // 0.385.
  expectRGBA(Color::secondary().opacity(0.7).resolve(ColorScheme::dark), {1, 1, 1, 0.385},
             "secondary at 0.7 multiplies");
  EXPECT_EQ(Color::clear().resolve(ColorScheme::dark).a, 0);
  // Tinted modes draw on a dark ground, so primary is white whatever the scheme.
  expectRGBA(Color::primary().opacity(0.14).resolve(ColorScheme::light, WidgetRenderingMode::accented),
             {1, 1, 1, 0.14}, "primary tinted");
}

TEST(ColorModes, MapColoursAtDrawingTime) {
  const Color copper = Color::rgb(0x9C5A2E, 0.11);
  struct Case {
    const char* name;
    WidgetRenderingMode mode;
    bool accentable;
    RGBA expected;
  };
  // Full colour keeps both the colour and its 0.11 alpha. In accented mode an accentable element
  // takes kAccent's RGB and keeps the 0.11 alpha, and any other element turns white at that alpha.
  const Case cases[] = {
      {"full colour as given", WidgetRenderingMode::fullColor, false,
       {0x9C / 255.0, 0x5A / 255.0, 0x2E / 255.0, 0.11}},
      {"accented mark takes the accent", WidgetRenderingMode::accented, true,
       {kAccent.r, kAccent.g, kAccent.b, 0.11}},
      {"accented rest is white at its opacity", WidgetRenderingMode::accented, false,
       {1, 1, 1, 0.11}},
  };
  for (const Case& c : cases) {
    expectRGBA(drawnColor(copper, ColorScheme::light, c.mode, c.accentable, kAccent), c.expected,
               c.name);
  }
}

TEST(ColorModes, VibrantIsWhiteByLightness) {
  // Asserts that vibrant output is always white and returns only the alpha, so the alpha alone
  // carries the colour's lightness.
  auto alpha = [](Color c) {
    const RGBA d = drawnColor(c, ColorScheme::dark, WidgetRenderingMode::vibrant, false, kAccent);
    EXPECT_EQ(d.r, 1);
    EXPECT_EQ(d.g, 1);
    EXPECT_EQ(d.b, 1);
    return d.a;
  };
  EXPECT_NEAR(alpha(Color::white()), 1, 1e-9);
  EXPECT_NEAR(alpha(Color::black()), 0, 1e-9);
  EXPECT_NEAR(alpha(Color::rgb(0x777777)), 0.5, 0.01);  // mid grey is about half lightness
  // Primary resolves to white in the dark scheme, so lightness 1 times opacity 0.5 gives 0.5.
  EXPECT_NEAR(alpha(Color::primary().opacity(0.5)), 0.5, 1e-9);
  // Only the order is checked: the lighter of the two colours must draw with more alpha.
  EXPECT_GT(alpha(Color::rgb(0xE0915C)), alpha(Color::rgb(0x9C5A2E)));
}

}  // namespace
}  // namespace ui
