/*
 * Renders a sample medium widget, with options built by medium(), and checks what comes out. Every
 * file format is written for four scheme and mode pairs, the PNG header must carry the pixel size
 * for scale 3, and a colour emoji drawn in the two tinted modes must keep many distinct pixel
 * values. An unsupported extension must give an error, not a crash. Files go to sampleDir(), so
 * setting UI_SAMPLE_DIR keeps them for looking at; the glyph test draws straight into a Cairo
 * image surface through drawWidget.
 */
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/testing/sample_views.hpp"
#include "platform/ui/text.hpp"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Options shared by these tests: a 364 by 170 point medium widget with a 22 point corner radius
// and a fixed entry date, so every run lays out and draws alike; only the scheme and mode vary.
RenderOptions medium(ColorScheme scheme, WidgetRenderingMode mode) {
  RenderOptions o;
  o.size = {364, 170};
  o.family = WidgetFamily::systemMedium;
  o.kind = "Sample";
  o.colorScheme = scheme;
  o.renderingMode = mode;
  o.entryDate = foundation::Date{1.7e9};
  o.cornerRadius = 22;
  return o;
}

/// Where sample renderings go: UI_SAMPLE_DIR when set (to look at them), else a
/// temporary folder.
fs::path sampleDir() {
  if (const char* dir = std::getenv("UI_SAMPLE_DIR")) return dir;
  return fs::path(::testing::TempDir()) / "ui-samples";
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Renderer, WritesEveryFormatForEverySchemeAndMode) {
  const fs::path dir = sampleDir();
  fs::create_directories(dir);
  const View view = samples::mediumComposition();
  struct Case {
    const char* name;
    ColorScheme scheme;
    WidgetRenderingMode mode;
  };
  for (const Case& c : {Case{"light", ColorScheme::light, WidgetRenderingMode::fullColor},
                        Case{"dark", ColorScheme::dark, WidgetRenderingMode::fullColor},
                        Case{"accented", ColorScheme::light, WidgetRenderingMode::accented},
                        Case{"vibrant", ColorScheme::dark, WidgetRenderingMode::vibrant}}) {
    const RenderOptions o = medium(c.scheme, c.mode);
    const LaidOutWidget w = layoutWidget(view, o);
    for (const char* ext : {".png", ".svg", ".pdf", ".json"}) {
      const fs::path path = dir / (std::string("medium-") + c.name + ext);
      // Each extension goes through writeRendering; the size floor only shows that something was
      // written, not that it is right.
      EXPECT_EQ(writeRendering(w, o, path).error(), "") << path;
      EXPECT_GT(fs::file_size(path), 100u) << path;
    }
    const std::string png = readFile(dir / (std::string("medium-") + c.name + ".png"));
    // A PNG file begins with one byte followed by the letters PNG, so offset 1 skips that byte.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(readFile(dir / (std::string("medium-") + c.name + ".pdf")).substr(0, 5), "%PDF-");
  }
}

TEST(Renderer, PngIsDrawnAtTheRequestedScale) {
  RenderOptions o = medium(ColorScheme::light, WidgetRenderingMode::fullColor);
  o.scale = 3;
  const auto png = renderPNG(layoutWidget(samples::mediumComposition(), o), o);
  ASSERT_GT(png.size(), 24u);
  // Reads a big-endian 32-bit number. The IHDR width and height sit at bytes 16 and 20, after the
  // 8-byte signature and the chunk's length and type; at scale 3 they must be 1092 and 510.
  auto be32 = [&](std::size_t at) {
    return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  };
  EXPECT_EQ(be32(16), 364 * 3);  // IHDR width
  EXPECT_EQ(be32(20), 170 * 3);  // IHDR height
}

// A picture emoji fills its whole box; drawn as a plain silhouette it would become a
// solid square in the tint. Its shading must survive as different tint strengths.
TEST(Renderer, TintedModesKeepTheShadingOfColourGlyphs) {
  for (const auto mode : {WidgetRenderingMode::accented, WidgetRenderingMode::vibrant}) {
    RenderOptions o = medium(ColorScheme::dark, mode);
    o.size = {100, 100};
    o.scale = 1;
    const LaidOutWidget w = layoutWidget(Text(std::string("\U0001F3D9\uFE0F")).font(Font::system(48)), o);
    const auto texts = findAll(w.root, [](const Element& e) { return e.kind == ElementKind::text; });
    ASSERT_EQ(texts.size(), 1u);

    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
    drawWidget(CairoContextPtr(cairo_create(surface.get())).get(), w, o);
    cairo_surface_flush(surface.get());

    // The middle of the glyph's box, away from its anti-aliased edges.
    const Rect f = texts[0]->frame;
    std::set<std::uint32_t> shades;
    const auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Takes the middle 40 percent of the frame each way: for a frame at y 20 that is 60 high, rows
    // 38 through 61.
    for (int y = static_cast<int>(f.minY() + f.height() * 0.3); y < static_cast<int>(f.maxY() - f.height() * 0.3); ++y) {
      for (int x = static_cast<int>(f.minX() + f.width() * 0.3); x < static_cast<int>(f.maxX() - f.width() * 0.3); ++x) {
        // Each ARGB32 pixel is read as one native 32-bit word, so a change in any channel counts
        // as a new shade.
        shades.insert(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
      }
    }
    // More than 20 distinct values shows that the glyph kept varying tint strengths instead of
    // becoming one flat colour.
    EXPECT_GT(shades.size(), 20u) << (mode == WidgetRenderingMode::accented ? "accented" : "vibrant");
  }
}

TEST(Renderer, UnknownFormatIsAnErrorNotACrash) {
  const RenderOptions o = medium(ColorScheme::light, WidgetRenderingMode::fullColor);
  const auto written = writeRendering(layoutWidget(samples::mediumComposition(), o), o,
                                      fs::path(::testing::TempDir()) / "x.bmp");
  ASSERT_TRUE(written.failed());
  // The failure message carries the path, so the extension can be found in it.
  EXPECT_NE(written.error().find(".bmp"), std::string::npos);
}

}  // namespace
}  // namespace ui
