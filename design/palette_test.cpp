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

std::vector<Color> colorsOf(const Palette& p) {
  return {p.paper, p.card,    p.well,       p.text,  p.muted, p.faint, p.line,
          p.accent, p.accent2, p.accentSoft, p.olive, p.ok,    p.danger};
}

struct FullColorCase {
  ColorScheme scheme;
  std::vector<Color> expected;  // paper … danger
};

TEST(PaletteTest, FullColorSetsPerScheme) {
  const std::vector<FullColorCase> cases = {
      {ColorScheme::light,
       {Color::rgb(0xFCFAF6), Color::rgb(0xFFFDF9), Color::rgb(0xF5F0E8), Color::rgb(0x2B2520),
        Color::rgb(0x71665B), Color::rgb(0x93897D), Color::rgb(0x624224, 0.11),
        Color::rgb(0x9C5A2E), Color::rgb(0xE5793D), Color::rgb(0x9C5A2E, 0.11),
        Color::rgb(0x6F7F4F), Color::rgb(0x6F8F4F), Color::rgb(0xC8473C)}},
      {ColorScheme::dark,
       {Color::rgb(0x111111), Color::rgb(0x1A1A1A), Color::rgb(0x171717), Color::rgb(0xECECEC),
        Color::rgb(0x9B9B9B), Color::rgb(0x868480), Color::white().opacity(0.08),
        Color::rgb(0xE0915C), Color::rgb(0xF08A4B), Color::rgb(0xE0915C, 0.16),
        Color::rgb(0x9AAD74), Color::rgb(0x9AAD74), Color::rgb(0xEF6A5F)}},
  };
  for (const FullColorCase& c : cases) {
    const Palette p = Palette::make(c.scheme, WidgetRenderingMode::fullColor);
    EXPECT_THAT(colorsOf(p), ::testing::ElementsAreArray(c.expected));
    EXPECT_TRUE(p.fullColor);
    EXPECT_EQ(p.isDark, c.scheme == ColorScheme::dark);
  }
}

TEST(PaletteTest, ComponentsAreExactBytesOver255) {
  const ui::RGBA paper = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor)
                             .paper.resolve(ColorScheme::light);
  EXPECT_EQ(paper, (ui::RGBA{252 / 255.0, 250 / 255.0, 246 / 255.0, 1}));
}

TEST(PaletteTest, TintedModesUseAdaptiveColoursWhateverTheScheme) {
  const std::vector<Color> tinted = {
      Color::clear(),       Color::primary().opacity(0.06), Color::primary().opacity(0.05),
      Color::primary(),     Color::secondary(),             Color::secondary().opacity(0.7),
      Color::primary().opacity(0.14), Color::primary(),     Color::primary(),
      Color::primary().opacity(0.1),  Color::primary(),     Color::primary(),
      Color::primary()};
  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    for (WidgetRenderingMode mode : {WidgetRenderingMode::accented, WidgetRenderingMode::vibrant}) {
      const Palette p = Palette::make(scheme, mode);
      EXPECT_THAT(colorsOf(p), ::testing::ElementsAreArray(tinted));
      EXPECT_FALSE(p.fullColor);
      EXPECT_EQ(p.isDark, scheme == ColorScheme::dark);
    }
  }
}

TEST(PaletteTest, EnvironmentDefaultIsLightFullColor) {
  const Palette light = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor);
  const Palette fromEnvironment = palette(ui::EnvironmentValues{});
  EXPECT_THAT(colorsOf(fromEnvironment), ::testing::ElementsAreArray(colorsOf(light)));
  EXPECT_FALSE(fromEnvironment.isDark);
  EXPECT_TRUE(fromEnvironment.fullColor);
}

TEST(PaletteTest, EnvironmentCarriesAPublishedPalette) {
  ui::EnvironmentValues env;
  env.set<PaletteKey>(Palette::make(ColorScheme::dark, WidgetRenderingMode::accented));
  EXPECT_TRUE(palette(env).isDark);
  EXPECT_EQ(palette(env).paper, Color::clear());
}

TEST(PaletteTest, DefaultIsMadeOnceUnderConcurrentFirstUse) {
  std::vector<std::thread> threads;
  std::vector<Color> accents(8);
  for (std::size_t i = 0; i < accents.size(); ++i) {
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
  const std::vector<PrioCase> cases = {
      {full, 1, Color::rgb(0xD9534F)},     {full, 2, Color::rgb(0xE5973D)},
      {full, 3, Color::rgb(0x4A90C8)},     {full, 0, std::nullopt},
      {full, 4, std::nullopt},             {full, -1, std::nullopt},
      {full, std::nullopt, std::nullopt},  {accented, 0, Color::primary()},
      {accented, 1, Color::primary()},     {accented, 7, Color::primary()},
      {accented, std::nullopt, std::nullopt},
  };
  for (const PrioCase& c : cases) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      EXPECT_EQ(Palette::make(scheme, c.mode).prio(c.prio), c.expected)
          << "prio " << (c.prio ? std::to_string(*c.prio) : "none")
          << (c.mode == full ? " full colour" : " accented");
    }
  }
}

}  // namespace
}  // namespace velloquin
