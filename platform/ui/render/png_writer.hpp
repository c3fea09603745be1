// PNG encoding of a Cairo image surface, tuned for widget pictures: fast deflate and
// one cheap row filter, because encoding, not drawing, dominates a widget's render.
//
//   std::vector<unsigned char> png = ui::encodePNG(data, width, height, stride);
#pragma once

#include <vector>

namespace ui {

/// `pixels`: Cairo ARGB32 (premultiplied, native-endian words), `stride` bytes per row.
/// Produces 8-bit RGBA with straight alpha; empty on failure.
std::vector<unsigned char> encodePNG(const unsigned char* pixels, int width, int height,
                                     int stride);

}  // namespace ui
