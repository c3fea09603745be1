/*
 * Tests the per-thread cache of drawn pictures. Each test first forgets the kept pictures so that
 * the draw counts start from nothing. Pixels are read back from small canvases to check where a
 * kept picture was painted.
 */
#include "platform/ui/render/kept_pictures.hpp"

#include <gtest/gtest.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/ui/c_handles.hpp"

namespace ui {
namespace {

struct Canvas {
  Canvas() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64)), cr(cairo_create(surface.get())) {}
  // Flushes, then reads one ARGB32 pixel as a native 32-bit value, so 0xFFFF0000 is opaque red and
  // 0 is an untouched transparent pixel.
  std::uint32_t at(int x, int y) {
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface.get()) + 4 * x);
  }
  CairoSurfacePtr surface;
  CairoContextPtr cr;
};

TEST(KeptPictures, DrawsEachPictureOnceAndPaintsItWhereAsked) {
  forgetKeptPictures();
  std::vector<std::string> drawn;
  const auto red = [&](cairo_t* cr) {
    drawn.push_back("red");
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
  };
  const auto blue = [&](cairo_t* cr) {
    drawn.push_back("blue");
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
  };
  Canvas first, second;
  paintKeptPicture(first.cr.get(), "red 8", {4, 4, 8, 8}, red);
  // The same key at a new place reuses the kept picture, so red is drawn once even though it is
  // painted twice.
  paintKeptPicture(second.cr.get(), "red 8", {20, 30, 8, 8}, red);
  paintKeptPicture(second.cr.get(), "blue 8", {40, 40, 8, 8}, blue);
  EXPECT_EQ(drawn, (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(first.at(4, 4), 0xFFFF0000u);
  EXPECT_EQ(first.at(11, 11), 0xFFFF0000u);
  // The 8×8 picture placed at 4 covers pixels 4 to 11 only.
  EXPECT_EQ(first.at(12, 12), 0u) << "only the picture's rectangle is painted";
  EXPECT_EQ(second.at(20, 30), 0xFFFF0000u) << "painted at the new place";
  EXPECT_EQ(second.at(19, 30), 0u);
  EXPECT_EQ(second.at(47, 47), 0xFF0000FFu);
}

TEST(KeptPictures, TheOldestGoWhenTheyOutgrowTheirRoom) {
  forgetKeptPictures();
  int drawn = 0;
  const auto draw = [&](cairo_t* cr) {
    ++drawn;
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
  };
  Canvas canvas;
  // 2048 × 1024 × 4 bytes is 8 MiB, so two of these fill the 16 MiB room exactly.
  const PixelRect big{0, 0, 2048, 1024};  // 8 MiB each
  paintKeptPicture(canvas.cr.get(), "a", big, draw);
  paintKeptPicture(canvas.cr.get(), "b", big, draw);
  paintKeptPicture(canvas.cr.get(), "b", big, draw);
  EXPECT_EQ(drawn, 2) << "two fit";
  // Keeping c would need 24 MiB in total. Because b was used again, a is the least recently used
  // and is dropped.
  paintKeptPicture(canvas.cr.get(), "c", big, draw);
  paintKeptPicture(canvas.cr.get(), "b", big, draw);
  EXPECT_EQ(drawn, 3) << "the one used last is kept";
  // a was dropped, so it has to be drawn again.
  paintKeptPicture(canvas.cr.get(), "a", big, draw);
  EXPECT_EQ(drawn, 4) << "the oldest went";
  forgetKeptPictures();
}

}  // namespace
}  // namespace ui
