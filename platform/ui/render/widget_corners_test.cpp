/*
 * Tests WidgetCorners and the ink estimates that decide when drawing must go through the rounded
 * outline. reaches() is checked against rectangles around the corner squares, and ownInk and
 * subtreeInk against strokes, rotation, children and clips. Finally, a widget drawn normally is
 * compared pixel by pixel with the same widget drawn with every fill clipped, using pixels() and
 * difference(), across modes, a pending intent, scales and offsets.
 */
#include "platform/ui/render/widget_corners.hpp"

#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace ui {
namespace {

TEST(WidgetCorners, ReachesOnlyWhatCanLeaveTheRoundedOutline) {
  // With radius 22, each corner square reaches 22 × 1.6 = 35.2 points, so the curves cover x below
  // 35.2 or above 328.8, and y below 35.2 or above 134.8.
  const WidgetCorners corners(Rect{{0, 0}, {364, 170}}, 22);
  struct Case {
    const char* what;
    Rect ink;
    bool reaches;
  };
  for (const Case& c : {
           // The rectangle from 36,36 to 326,134 stays just clear of all four squares (326 <
           // 328.8, 134 < 134.8); the one beside a corner spans y 60 to 80, clear of both the top
           // and bottom squares.
           Case{"the middle", {{150, 60}, {60, 40}}, false},
           Case{"inside the margins, clear of the curves", {{36, 36}, {290, 98}}, false},
           Case{"beside a corner, clear of its curve", {{16, 60}, {30, 20}}, false},
           Case{"over the top-left curve", {{10, 10}, {20, 20}}, true},
           Case{"over the top-right curve", {{340, 4}, {10, 10}}, true},
           Case{"over the bottom-left curve", {{2, 150}, {12, 12}}, true},
           Case{"over the bottom-right curve", {{330, 140}, {20, 20}}, true},
           Case{"a full-width band at the top", {{0, 0}, {364, 30}}, true},
           Case{"past the right edge in the middle", {{350, 70}, {20, 20}}, true},
           Case{"past the top edge in the middle", {{170, -2}, {20, 10}}, true},
       }) {
    EXPECT_EQ(corners.reaches(c.ink), c.reaches) << c.what;
  }
  // Radius 0 makes rounded() false, so nothing reaches, even ink well past every edge.
  EXPECT_FALSE(WidgetCorners(Rect{{0, 0}, {364, 170}}, 0).reaches(Rect{{-5, -5}, {400, 200}}))
      << "square corners: nothing to cut";
}

TEST(WidgetCorners, InkCountsStrokesGlyphsTurnsAndChildrenOutsideTheFrame) {
  Element shape;
  shape.kind = ElementKind::shape;
  shape.frame = {{100, 100}, {20, 20}};
  shape.shape = ShapePaint{};
  // The plain frame grows by 1 for antialiasing, to 99 through 121.
  const Rect plain = ownInk(shape);
  EXPECT_LE(plain.minX(), 100);
  EXPECT_GE(plain.maxX(), 120);

  Element stroked = shape;
  stroked.shape->stroke = Paint{Color::black()};
  stroked.shape->strokeStyle.lineWidth = 6;
  // The margin becomes 1 + 6, so the ink starts at 93.
  EXPECT_LE(ownInk(stroked).minX(), 97) << "half the stroke lies outside";

  Element turned = shape;
  turned.rotationDegrees = 45;
  // Turned, the grown square (99 to 121 about centre 110) is bounded by a circle of radius
  // hypot(11, 11) ≈ 15.6, so the ink starts near 94.4, below 96.
  EXPECT_LT(ownInk(turned).minX(), plain.minX() - 3) << "a turned square's corners reach out";

  Element group;
  group.frame = {{100, 100}, {20, 20}};
  Element child = shape;
  child.frame = {{0, 0}, {10, 10}};
  group.children.push_back(child);
  // The child's frame at the origin grows to start at -1, and without a clip the group's ink takes
  // it in.
  EXPECT_LE(subtreeInk(group).minX(), 0) << "a child drawn outside its parent";
  group.clip = ShapeGeometry{ShapeKind::rectangle};
  // With a clip the children are skipped, leaving only the group's own frame grown by 1, which
  // starts at 99.
  EXPECT_GE(subtreeInk(group).minX(), 90) << "but not outside its parent's clip";
}

/// Pixels of `w` drawn at `scale`, `offset` device pixels into a larger clear surface.
/// `clipEverything`: the way it is drawn when every fill goes through the rounded
/// outline (recorded first, so the ground is drawn as it comes, then played back).
std::vector<unsigned char> pixels(const LaidOutWidget& w, const RenderOptions& o, double scale, int offset,
                                  bool clipEverything) {
  // The size truncates, unlike renderPNG's rounding up; the sizes and scales used here give whole
  // numbers either way.
  const int width = static_cast<int>(o.size.width * scale) + 2 * offset;
  const int height = static_cast<int>(o.size.height * scale) + 2 * offset;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  std::vector<unsigned char> data(static_cast<std::size_t>(stride) * height, 0);
  {
    const CairoSurfacePtr surface(
        cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32, width, height, stride));
    const CairoSurfacePtr recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    // With clipEverything, the drawing goes to an unbounded recording surface first and is painted
    // onto the image afterwards. Translating before scaling keeps the offset in device pixels.
    const CairoContextPtr cr(cairo_create(clipEverything ? recording.get() : surface.get()));
    cairo_translate(cr.get(), offset, offset);
    cairo_scale(cr.get(), scale, scale);
    if (clipEverything) {
      // The outline is cut once up front, and drawWidget gets corner radius 0, so it does no
      // cutting of its own.
      const WidgetCorners corners(w.root.frame, o.cornerRadius);
      corners.clip(cr.get());
      RenderOptions square = o;
      square.cornerRadius = 0;
      drawWidget(cr.get(), w, square);
      const CairoContextPtr played(cairo_create(surface.get()));
      cairo_set_source_surface(played.get(), recording.get(), 0, 0);
      cairo_paint(played.get());
    } else {
      drawWidget(cr.get(), w, o);
    }
    cairo_surface_flush(surface.get());
  }
  return data;
}

/// Where two drawings differ by more than a step of rounding (the playback of a
/// recording rounds an edge pixel now and then): how many bytes, and the first pixel;
/// empty when alike.
std::string difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int stride) {
  if (a.size() != b.size()) return "sizes differ";
  std::size_t count = 0, first = a.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Bytes are promoted to int before subtracting, so the difference is exact; a difference of 1
    // passes as rounding.
    if (std::abs(a[i] - b[i]) <= 1) continue;
    ++count;
    first = std::min(first, i);
  }
  if (count == 0) return "";
  // The first differing byte index becomes a pixel: with a stride of 1456, byte 2920 is in row 2,
  // at x (2920 - 2912) / 4 = 2.
  return std::to_string(count) + " bytes, first at x " + std::to_string(first % stride / 4) + " y " +
         std::to_string(first / stride);
}

TEST(WidgetCorners, CuttingOnlyWhereNeededDrawsWhatClippingEverythingDraws) {
  // Ink at every corner (a full-width band, a turned square, a pending badge), content
  // in the middle and a gradient ground.
  const Color accent = Color::rgb(0x3366CC);
  const View view =
      VStack({.spacing = 0},
             {Rectangle().fill(accent).frame({.height = 30}),
              HStack({Text(std::string("Mitte 12")).font(Font::system(14)), Spacer(),
                      Circle().fill(accent).frame(30, 30).invalidatableContent()}),
              Spacer(),
              HStack({Rectangle().fill(Color::black()).frame(40, 40).rotationEffect(30), Spacer()})})
          .frame({.maxWidth = infinity, .maxHeight = infinity})
          .containerBackground(ZStack({Rectangle().fill(Color::rgb(0xFCFAF6)),
                                       Rectangle().fill(LinearGradient{{Color::white().opacity(0.5), Color::clear()},
                                                                       UnitPoint::topLeading(), UnitPoint::center()})}));
  struct Case {
    WidgetRenderingMode mode;
    bool pending;
    double scale;
    int offset;
  };
  // The cases vary mode, pending intent, scale and offset, so the partial clipping is checked on
  // point and half-point pixel grids and with a shifted origin.
  for (const Case& c : {Case{WidgetRenderingMode::fullColor, false, 1, 0},
                        Case{WidgetRenderingMode::fullColor, true, 2, 0},
                        Case{WidgetRenderingMode::fullColor, false, 2, 7},
                        Case{WidgetRenderingMode::accented, false, 1, 3},
                        Case{WidgetRenderingMode::vibrant, true, 2, 0}}) {
    RenderOptions o;
    o.size = {364, 170};
    o.family = WidgetFamily::systemMedium;
    o.renderingMode = c.mode;
    o.intentPending = c.pending;
    o.cornerRadius = 22;
    const LaidOutWidget w = layoutWidget(view, o);
    // Twice: the second time the ground is a kept picture.
    for (int round = 0; round < 2; ++round) {
      // The stride is computed the same way pixels() computes it, so difference() maps bytes back
      // to the right pixels.
      const int stride = cairo_format_stride_for_width(
          CAIRO_FORMAT_ARGB32, static_cast<int>(o.size.width * c.scale) + 2 * c.offset);
      EXPECT_EQ(difference(pixels(w, o, c.scale, c.offset, false), pixels(w, o, c.scale, c.offset, true), stride), "")
          << "mode " << static_cast<int>(c.mode) << " pending " << c.pending << " scale " << c.scale << " offset "
          << c.offset << " round " << round;
    }
  }
}

}  // namespace
}  // namespace ui
