/*
 * Checks loadTextFontConfig against fontconfig's own loaded configuration in two ways: the same
 * titles drawn through each must give identical pixels, and every face the thinned set lacks must
 * have a width other than normal. draw binds a fresh Cairo font map to the given configuration on
 * each call, so two drawings differ only in the configuration they were given.
 */
#include "platform/ui/layout/font_setup.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/font.hpp"

namespace ui::layout {
namespace {

using ConfigPtr = FcConfigPtr;

// ARGB32 takes four bytes per pixel, so each 900-pixel row is 3600 bytes and the 60-row image
// 216,000; the blank buffer below has that size.
constexpr int kWidth = 900;
constexpr int kHeight = 60;

/// `title` drawn the way the text engine sets Pango up, with fonts from `config`.
std::vector<unsigned char> draw(FcConfig* config, const std::string& title, const FontFace& face) {
  const PangoFontMapPtr map(pango_cairo_font_map_new());
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map.get()), config);
  const PangoContextPtr context(pango_font_map_create_context(map.get()));
  const CairoFontOptionsPtr options(cairo_font_options_create());
  // Hinting off and gray antialiasing fix the rendering options, so two drawings can differ only
  // in the faces each font map chose.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_language(context.get(), pango_language_from_string("de-de"));

  const PangoLayoutPtr layout(pango_layout_new(context.get()));
  const PangoFontDescriptionPtr font(pango_font_description_new());
  pango_font_description_set_family(font.get(), face.family.c_str());
  pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(face.weight));
  // An absolute size is in device units, here 17 pixels on the image surface, so no resolution
  // setting affects the result.
  pango_font_description_set_absolute_size(font.get(), 17 * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), title.c_str(), -1);

  const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
  const CairoContextPtr cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_move_to(cr.get(), 4, 4);
  pango_cairo_show_layout(cr.get(), layout.get());
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // A new image surface starts zeroed, so pixels the text leaves untouched stay 0 and match the
  // blank buffer.
  std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface.get()) * kHeight);
  return pixels;
}

/// Each face of `config` as file and index.
std::set<std::pair<std::string, int>> faces(FcConfig* config) {
  std::set<std::pair<std::string, int>> keys;
  FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    // Faces are compared by file and index; a face with no file string is keyed under an empty
    // name.
    keys.emplace(file ? reinterpret_cast<const char*>(file) : "", index);
  }
  return keys;
}

class FontSetupTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so both configurations are loaded afresh each time;
  // either is null if loading failed, which each test asserts against first.
  ConfigPtr system_{FcInitLoadConfigAndFonts()};
  ConfigPtr thinned_{loadTextFontConfig()};
};

// Titles in scripts the widgets' own fonts lack, so every glyph beyond Latin comes from a
// fallback; the Chinese one draws from whatever face covers it (or as boxes) in both.
TEST_F(FontSetupTest, TitlesInEveryScriptDrawAsWithTheSystemConfiguration) {
  ASSERT_TRUE(system_);
  ASSERT_TRUE(thinned_);
  const std::vector<std::string> titles = {
      "\u5b66\u4e60\u8ba1\u5212 \u7b2c\u4e09\u7ae0 \U0001F4DA",               // Chinese
      "\u0645\u0631\u0627\u062c\u0639\u0629 \u0627\u0644\u0641\u0635\u0644 \u0662 \U0001F9EA",  // Arabic
      "\u05e1\u05d9\u05db\u05d5\u05dd \u05e4\u05e8\u05e7 \u05d1 \u2705",     // Hebrew
      "\u0905\u0927\u094d\u092f\u093e\u092f \u0924\u0940\u0928 \u0926\u094b\u0939\u0930\u093e\u0928\u093e \U0001F3AF",  // Devanagari
      "\u0395\u03c0\u03b1\u03bd\u03ac\u03bb\u03b7\u03c8\u03b7 \u03ba\u03b5\u03c6. \u03b1\u2032 \U0001F468\u200D\U0001F393",  // Greek
      "Analysis: \u2200\u03b5>0 \u2203\u03b4 \u2211\u222b\u221a\u2248\u2260\u2264\u2208\u211d \U0001D49C\u27e8x\u27e9",  // maths
      "Hausarbeit \u00fcberarbeiten \U0001F1E9\U0001F1EA \u2764\uFE0F \U0001F44D\U0001F3FD",  // emoji sequences
  };
  const std::vector<Font> fonts = {
      Font::system(17), Font::system(17, Font::Weight::semibold), Font::system(17, Font::Weight::bold),
      Font::system(17, Font::Weight::regular, Font::Design::serif),
      Font::system(17, Font::Weight::medium, Font::Design::rounded)};
  // An all-zero buffer the size of one drawing, used to prove each reference drawing put ink on
  // the image.
  const std::vector<unsigned char> blank(static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, kWidth)) * kHeight, 0);
  // Five fonts by seven titles give 35 comparisons, each named by SCOPED_TRACE when it fails.
  for (const Font& font : fonts) {
    const FontFace face = fontFace(font);
    for (const std::string& title : titles) {
      SCOPED_TRACE(face.family + " " + std::to_string(face.weight) + ": " + title);
      const auto expected = draw(system_.get(), title, face);
      // Without this check, two empty images would pass the comparison below.
      ASSERT_NE(expected, blank);
      // Comparing with == inside EXPECT_TRUE reports a failure through the trace alone instead of
      // printing both pixel buffers.
      EXPECT_TRUE(expected == draw(thinned_.get(), title, face));
    }
  }
}

TEST_F(FontSetupTest, LeavesOutOnlyWidthVariants) {
  ASSERT_TRUE(system_);
  ASSERT_TRUE(thinned_);
  const auto kept = faces(thinned_.get());
  FcFontSet* all = FcConfigGetFonts(system_.get(), FcSetSystem);
  int left = 0;
  for (int i = 0; i < all->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    // Defaulting to normal makes a face with no fixed width count as normal, so dropping such a
    // face fails the check below.
    int width = FC_WIDTH_NORMAL;
    FcPatternGetString(all->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(all->fonts[i], FC_INDEX, 0, &index);
    FcPatternGetInteger(all->fonts[i], FC_WIDTH, 0, &width);
    // Only faces missing from the thinned set are counted and checked.
    if (kept.count({file ? reinterpret_cast<const char*>(file) : "", index})) continue;
    ++left;
    EXPECT_NE(width, FC_WIDTH_NORMAL) << file;
  }
  // The installed Noto families come in condensed widths their normal faces cover.
  EXPECT_GT(left, 0);
}

}  // namespace
}  // namespace ui::layout
