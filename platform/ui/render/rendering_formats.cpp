/*
 * Turns a laid-out widget into file bytes chosen by the path's lowercased extension. PNG goes
 * through an image surface scaled by options.scale, SVG and PDF through Cairo stream surfaces
 * collected into a string, and JSON through layoutDump. writeRendering renders completely first
 * and writes only when renderFileContent produced bytes, handing them to writeFileAtomically.
 * Failures come back as an Outcome naming the path.
 */
#include "platform/ui/render/rendering_formats.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/foundation/atomic_write.hpp"
#include "platform/ui/c_handles.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/png_writer.hpp"
#include "platform/ui/render/renderer.hpp"

namespace ui {

namespace {

// Lowercased so that a .PNG or .Svg path picks the same format; going through unsigned char keeps
// std::tolower defined for bytes above 127.
std::string lowerExtension(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return ext;
}

// Cairo stream callback: closure is the std::string the vector surface writes into, and it always
// reports success.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<unsigned char> renderPNG(const LaidOutWidget& widget, const RenderOptions& o) {
  // The pixel size rounds up and never drops below 1: 364 points at scale 3 gives 1092, and a zero
  // size still gives a 1 by 1 image.
  const int width = std::max(1, static_cast<int>(std::ceil(o.size.width * o.scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(o.size.height * o.scale)));
  // The pixels live in a buffer kept per thread, cleared for each draw: allocating
  // megabytes afresh would fault every page in again on every draw.
  thread_local std::vector<unsigned char> pixels;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  // A non-positive stride from Cairo, or a surface that fails to be created, ends in an empty
  // result, which callers treat as a failed drawing.
  if (stride <= 0) return {};
  pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
  const CairoSurfacePtr surface(
      cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
  {
    // The context lives in its own block so it is destroyed before the flush and the pixel read.
    // cairo_scale makes one user unit a point, so drawWidget draws in points at any scale.
    const CairoContextPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), o.scale, o.scale);
    drawWidget(cr.get(), widget, o);
  }
  cairo_surface_flush(surface.get());
  return encodePNG(cairo_image_surface_get_data(surface.get()), width, height,
                   cairo_image_surface_get_stride(surface.get()));
}

std::optional<std::string> renderVector(const LaidOutWidget& w, const RenderOptions& o, VectorFormat format) {
  // Drawn into memory: the caller writes the file only once Cairo has reported success.
  std::string bytes;
  // Vector surfaces are sized in points, without o.scale.
  const CairoSurfacePtr surface(
      format == VectorFormat::pdf
          ? cairo_pdf_surface_create_for_stream(appendToString, &bytes, o.size.width, o.size.height)
          : cairo_svg_surface_create_for_stream(appendToString, &bytes, o.size.width, o.size.height));
  if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) {
    {
      const CairoContextPtr cr(cairo_create(surface.get()));
      drawWidget(cr.get(), w, o);
      cairo_show_page(cr.get());
    }
    // Finishing makes Cairo write the rest of the document through appendToString. The status is
    // read after it, so a failure while drawing or finishing yields nothing, just like a failed
    // creation.
    cairo_surface_finish(surface.get());
  }
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return bytes;
}

std::optional<std::string> renderFileContent(const LaidOutWidget& widget, const RenderOptions& o,
                                             const std::filesystem::path& path) {
  const std::string ext = lowerExtension(path);
  if (ext == ".svg" || ext == ".pdf") {
    return renderVector(widget, o, ext == ".pdf" ? VectorFormat::pdf : VectorFormat::svg);
  }
  if (ext == ".png") {
    auto png = renderPNG(widget, o);
    if (png.empty()) return std::nullopt;
    return std::string(png.begin(), png.end());
  }
  if (ext == ".json") {
    // Texts that are not UTF-8 should never get this far; if one does, it is written replaced.
    return layoutDump(widget, o).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  }
  return std::nullopt;
}

foundation::Outcome writeRendering(const LaidOutWidget& widget, const RenderOptions& o,
                                   const std::filesystem::path& path) {
  const auto bytes = renderFileContent(widget, o, path);
  // Drawing failures, an unknown extension among them, are reported apart from write failures,
  // which add the error's domain and code.
  if (!bytes) return foundation::Outcome::failure("Die Zeichnung ist misslungen: " + path.string());
  if (const auto written = foundation::writeFileAtomically(path, *bytes); written.failed()) {
    return foundation::Outcome::failure(fmt::format("Datei konnte nicht geschrieben werden: {} ({} {})",
                                                    path.string(), written.error().domain, written.error().code));
  }
  return {};
}

}  // namespace ui
