/*
 * Checks the palette rules for each scheme and rendering mode: contrast floors for inks on
 * surfaces and for onFill on solid fills, roles kept apart, exact colours where they are fixed,
 * the adaptive colours of the tinted modes, the priority colours, and the environment's default
 * and published palette. The tables name fields through pointers to members, so one loop can check
 * every role. Most checks resolve a colour for a scheme and drop its opacity before measuring
 * contrast.
 */
#include "design/palette.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "design/palette_environment.hpp"

namespace velloquin {
namespace {

using ui::Color;
using ui::ColorScheme;
using ui::WidgetRenderingMode;

// The thirteen colour roles in declaration order, without onFill and the two flags; the tinted
// table and the per-index check in DarkIsNotTheLightSet depend on this order.
std::vector<Color> colorsOf(const Palette& p) {
  return {p.paper, p.card,    p.well,       p.text,  p.muted, p.faint, p.line,
          p.accent, p.accent2, p.accentSoft, p.olive, p.ok,    p.danger};
}

/// A role's colour as drawn opaque: its resolved colour without the opacity.
ui::RGBA solid(const Color& c, ColorScheme scheme) {
  // Forcing alpha to 1 measures a wash by its hue alone, so accentSoft, a faint accent wash,
  // compares equal to the accent itself.
  ui::RGBA rgba = c.resolve(scheme);
  rgba.a = 1;
  return rgba;
}

struct Role {
  const char* name;
  // A pointer to member, read as p.*color, so one table can drive the same check over many fields
  // of any palette.
  Color Palette::*color;
};

const Role kSurfaces[] = {{"paper", &Palette::paper}, {"card", &Palette::card}, {"well", &Palette::well}};

struct LegibleCase {
  Role ink;
  double minimum;  // contrast against every surface
};

// Body text reads at 7:1, secondary text at 4.5:1, tertiary text and marks at 3:1.
const LegibleCase kLegible[] = {
    {{"text", &Palette::text}, 7},     {{"muted", &Palette::muted}, 4.5}, {{"faint", &Palette::faint}, 3},
    {{"accent", &Palette::accent}, 3}, {{"olive", &Palette::olive}, 3},   {{"ok", &Palette::ok}, 3},
    {{"danger", &Palette::danger}, 3},
};

TEST(PaletteTest, FullColourInksReadOnEverySurfaceInBothSchemes) {
  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    const Palette p = Palette::make(scheme, WidgetRenderingMode::fullColor);
    const char* look = scheme == ColorScheme::dark ? "dark" : "light";
    for (const LegibleCase& c : kLegible) {
      // Each ink must be opaque, because the contrast below ignores alpha; only an opaque ink is
      // drawn as it is measured.
      EXPECT_EQ((p.*c.ink.color).opacityFactor(), 1) << look << " " << c.ink.name;
      for (const Role& surface : kSurfaces) {
        // The floor comes from kLegible; for example muted must reach 4.5:1 on paper, card and
        // well alike, in both schemes.
        EXPECT_GE(ui::contrastRatio(solid(p.*c.ink.color, scheme), solid(p.*surface.color, scheme)), c.minimum)
            << look << " " << c.ink.name << " on " << surface.name;
      }
    }
    for (const Role& fill :
         {Role{"accent", &Palette::accent}, Role{"ok", &Palette::ok}, Role{"danger", &Palette::danger}}) {
      // onFill must reach 3:1 on each solid fill it sits on, the same floor as the marks.
      EXPECT_GE(ui::contrastRatio(solid(p.onFill, scheme), solid(p.*fill.color, scheme)), 3)
          << look << " onFill on " << fill.name;
    }
  }
}

TEST(PaletteTest, FullColourRolesStayApartWhereTheyMeanDifferentThings) {
  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    const Palette p = Palette::make(scheme, WidgetRenderingMode::fullColor);
    const char* look = scheme == ColorScheme::dark ? "dark" : "light";
    // Contrast against paper serves as the emphasis measure: a higher ratio reads as stronger.
    auto on = [&](const Color& ink) { return ui::contrastRatio(solid(ink, scheme), solid(p.paper, scheme)); };
    // Text, secondary and tertiary text step down in emphasis.
    EXPECT_GT(on(p.text), on(p.muted)) << look;
    EXPECT_GT(on(p.muted), on(p.faint)) << look;
    // The three surfaces are told apart, but only faintly.
    for (const auto& [a, b] : {std::pair{&Palette::paper, &Palette::card}, std::pair{&Palette::paper, &Palette::well},
                               std::pair{&Palette::card, &Palette::well}}) {
      const double apart = ui::contrastRatio(solid(p.*a, scheme), solid(p.*b, scheme));
      // A ratio of 1 would mean identical surfaces; the window from 1.02 to 1.2 keeps them
      // distinguishable yet close.
      EXPECT_GT(apart, 1.02) << look;
      EXPECT_LT(apart, 1.2) << look;
    }
    EXPECT_NE(solid(p.accent, scheme), solid(p.accent2, scheme)) << look;
    EXPECT_NE(solid(p.ok, scheme), solid(p.danger, scheme)) << look << ": done and overdue look alike";
    // The soft accent is a wash of the accent itself.
    EXPECT_EQ(solid(p.accentSoft, scheme), solid(p.accent, scheme)) << look;
    EXPECT_TRUE(p.fullColor);
    EXPECT_EQ(p.isDark, scheme == ColorScheme::dark);
  }
}

TEST(PaletteTest, DarkIsNotTheLightSet) {
  const Palette light = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor);
  const Palette dark = Palette::make(ColorScheme::dark, WidgetRenderingMode::fullColor);
  const std::vector<Color> lightColors = colorsOf(light), darkColors = colorsOf(dark);
  for (std::size_t i = 0; i < lightColors.size(); ++i) {
    // Role i of the light set is compared with role i of the dark set, each resolved in its own
    // scheme; a role left unchanged fails with its index.
    EXPECT_NE(lightColors[i].resolve(ColorScheme::light), darkColors[i].resolve(ColorScheme::dark)) << "role " << i;
  }
  // Light ink on a dark ground and the other way round.
  EXPECT_LT(ui::relativeLuminance(dark.paper.resolve(ColorScheme::dark)),
            ui::relativeLuminance(dark.text.resolve(ColorScheme::dark)));
  EXPECT_GT(ui::relativeLuminance(light.paper.resolve(ColorScheme::light)),
            ui::relativeLuminance(light.text.resolve(ColorScheme::light)));
}

TEST(PaletteTest, OliveAndOkAreOneColourInTheDarkAndDifferInGreenOnlyInTheLight) {
  const Palette dark = Palette::make(ColorScheme::dark, WidgetRenderingMode::fullColor);
  EXPECT_EQ(dark.olive, dark.ok);
  EXPECT_EQ(dark.ok, Color::rgb(0x9AAD74));
  const Palette light = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor);
  EXPECT_EQ(light.olive, Color::rgb(0x6F7F4F));
  EXPECT_EQ(light.ok, Color::rgb(0x6F8F4F));
}

// The soft accent and the line are faint washes over what lies below, in every mode.
TEST(PaletteTest, WashesStayWashesAndTextStaysOpaqueInEveryMode) {
  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    for (WidgetRenderingMode mode :
         {WidgetRenderingMode::fullColor, WidgetRenderingMode::accented, WidgetRenderingMode::vibrant}) {
      const Palette p = Palette::make(scheme, mode);
      EXPECT_EQ(p.text.opacityFactor(), 1);
      EXPECT_EQ(p.accent.opacityFactor(), 1);
      for (const Color& wash : {p.accentSoft, p.line}) {
        // Above zero so the wash shows at all, at most 0.2 so it stays faint, in light and dark
        // and in all three modes.
        EXPECT_GT(wash.opacityFactor(), 0);
        EXPECT_LE(wash.opacityFactor(), 0.2);
      }
    }
  }
}

TEST(PaletteTest, ComponentsAreExactBytesOver255) {
  const ui::RGBA paper = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor)
                             .paper.resolve(ColorScheme::light);
  // Equality holds only if each byte becomes exactly n over 255; any other scaling would leave a
  // rounding gap in some component.
  EXPECT_EQ(paper, (ui::RGBA{252 / 255.0, 250 / 255.0, 246 / 255.0, 1}));
}

TEST(PaletteTest, TintedModesUseAdaptiveColoursWhateverTheScheme) {
  // Expected in colorsOf order: paper clear, card and well faint primary washes, text primary,
  // muted secondary, faint secondary at 0.7, line a primary wash at 0.14, then accent and accent2
  // primary, accentSoft primary at 0.1, and olive, ok and danger primary.
  const std::vector<Color> tinted = {
      Color::clear(),       Color::primary().opacity(0.06), Color::primary().opacity(0.05),
      Color::primary(),     Color::secondary(),             Color::secondary().opacity(0.7),
      Color::primary().opacity(0.14), Color::primary(),     Color::primary(),
      Color::primary().opacity(0.1),  Color::primary(),     Color::primary(),
      Color::primary()};
  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    for (WidgetRenderingMode mode : {WidgetRenderingMode::accented, WidgetRenderingMode::vibrant}) {
      const Palette p = Palette::make(scheme, mode);
      // The same list for light and dark and for accented and vibrant, so the tinted colours
      // ignore the scheme; only isDark still records it.
      EXPECT_THAT(colorsOf(p), ::testing::ElementsAreArray(tinted));
      EXPECT_FALSE(p.fullColor);
      EXPECT_EQ(p.isDark, scheme == ColorScheme::dark);
    }
  }
}

TEST(PaletteTest, EnvironmentDefaultIsLightFullColor) {
  const Palette light = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor);
  // With nothing published, the lookup must give the light full-colour set, the one WithPalette
  // content sees outside a shell.
  const Palette fromEnvironment = palette(ui::EnvironmentValues{});
  EXPECT_THAT(colorsOf(fromEnvironment), ::testing::ElementsAreArray(colorsOf(light)));
  EXPECT_FALSE(fromEnvironment.isDark);
  EXPECT_TRUE(fromEnvironment.fullColor);
}

TEST(PaletteTest, EnvironmentCarriesAPublishedPalette) {
  ui::EnvironmentValues env;
  env.set<PaletteKey>(Palette::make(ColorScheme::dark, WidgetRenderingMode::accented));
  EXPECT_TRUE(palette(env).isDark);
  // Paper is clear only in a tinted mode, so this shows the published accented palette came back
  // rather than the default.
  EXPECT_EQ(palette(env).paper, Color::clear());
}

// Eight threads race to the first call; the function-local static in defaultValue is initialised
// once under the language's rule, and every thread must read the same accent.
TEST(PaletteTest, DefaultIsMadeOnceUnderConcurrentFirstUse) {
  std::vector<std::thread> threads;
  std::vector<Color> accents(8);
  for (std::size_t i = 0; i < accents.size(); ++i) {
    // The index is captured by value and each thread writes only its own slot, so no two threads
    // write the same element.
    threads.emplace_back([&accents, i] { accents[i] = PaletteKey::defaultValue().accent; });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_THAT(accents, ::testing::Each(Color::rgb(0x9C5A2E)));
}

struct PrioCase {
  WidgetRenderingMode mode;
  std::optional<int> prio;
  std::optional<Color> expected;
};

TEST(PaletteTest, PriorityColours) {
  const auto full = WidgetRenderingMode::fullColor;
  const auto accented = WidgetRenderingMode::accented;
  // Traced: full colour maps 1, 2 and 3 to their colours and 0, 4 and -1 to nothing; accented
  // gives primary for any present value, even 0 or 7; no priority gives nothing in both modes.
  const std::vector<PrioCase> cases = {
      {full, 1, Color::rgb(0xD9534F)},     {full, 2, Color::rgb(0xE5973D)},
      {full, 3, Color::rgb(0x4A90C8)},     {full, 0, std::nullopt},
      {full, 4, std::nullopt},             {full, -1, std::nullopt},
      {full, std::nullopt, std::nullopt},  {accented, 0, Color::primary()},
      {accented, 1, Color::primary()},     {accented, 7, Color::primary()},
      {accented, std::nullopt, std::nullopt},
  };
  for (const PrioCase& c : cases) {
    // Each case runs in both schemes, so a priority colour must not depend on the scheme.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      EXPECT_EQ(Palette::make(scheme, c.mode).prio(c.prio), c.expected)
          << "prio " << (c.prio ? std::to_string(*c.prio) : "none")
          << (c.mode == full ? " full colour" : " accented");
    }
  }
}

}  // namespace
}  // namespace velloquin
