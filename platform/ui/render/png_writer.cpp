#include "platform/ui/render/png_writer.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace ui {

namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

void chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
           std::size_t size) {
  put32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  put32(out, static_cast<std::uint32_t>(crc));
}

/// Straight colour values from premultiplied ones, by alpha: a table instead of three
/// divisions for every pixel the edges and shadows leave partly transparent.
struct Unpremultiply {
  std::array<std::array<unsigned char, 256>, 256> byAlpha{};
  Unpremultiply() {
    for (unsigned a = 1; a < 256; ++a) {
      for (unsigned c = 0; c < 256; ++c) byAlpha[a][c] = static_cast<unsigned char>(std::min(255u, (c * 255 + a / 2) / a));
    }
  }
};

/// One row of Cairo's premultiplied ARGB words as straight RGBA bytes.
void straightRow(const std::uint32_t* __restrict row, int width, unsigned char* __restrict px) {
  static const Unpremultiply unpremultiply;
  for (int x = 0; x < width; ++x, px += 4) {
    const std::uint32_t p = row[x];
    const unsigned a = p >> 24;
    if (a == 255) {
      px[0] = static_cast<unsigned char>(p >> 16);
      px[1] = static_cast<unsigned char>(p >> 8);
      px[2] = static_cast<unsigned char>(p);
    } else {
      const auto& straight = unpremultiply.byAlpha[a];
      px[0] = straight[(p >> 16) & 0xFF];
      px[1] = straight[(p >> 8) & 0xFF];
      px[2] = straight[p & 0xFF];
    }
    px[3] = static_cast<unsigned char>(a);
  }
}

/// The "up" filter: each byte less the one above it.
void upFilter(const unsigned char* __restrict current, const unsigned char* __restrict previous,
              unsigned char* __restrict out, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(current[i] - previous[i]);
}

}  // namespace

std::vector<unsigned char> encodePNG(const unsigned char* pixels, int width, int height,
                                     int stride) {
  if (width <= 0 || height <= 0 || !pixels) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // Each row: filter byte 2 ("up": difference to the row above), which keeps flat
  // areas and vertical gradients compressible at almost no cost.
  // Kept per thread: a host draws the same sizes again and again, and fresh buffers of
  // megabytes cost a page fault per page on every draw.
  thread_local std::vector<unsigned char> raw;
  raw.resize((rowBytes + 1) * static_cast<std::size_t>(height));
  std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes);
  for (int y = 0; y < height; ++y) {
    straightRow(reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride), width,
                current.data());
    unsigned char* out = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
    out[0] = 2;
    upFilter(current.data(), previous.data(), out + 1, rowBytes);
    previous.swap(current);
  }

  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  thread_local std::vector<unsigned char> packed;
  packed.resize(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    return {};
  }

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
  chunk(png, "IHDR", header.data(), header.size());
  chunk(png, "IDAT", packed.data(), packedSize);
  chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace ui
