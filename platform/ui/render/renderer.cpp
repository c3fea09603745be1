#include "platform/ui/render/renderer.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/layout/text_engine.hpp"
#include "platform/ui/render/cairo_outline.hpp"
#include "platform/ui/render/kept_pictures.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/widget_corners.hpp"

namespace ui {

namespace {

// The host's ground under a tinted widget.
constexpr RGBA kAccentedGround{0.09, 0.10, 0.12, 0.82};
constexpr RGBA kVibrantGround{0.10, 0.10, 0.11, 0.92};
// Opacity of invalidatable content while an intent runs.
constexpr double kPendingOpacity = 0.5;

struct DrawState {
  const RenderOptions& options;
  double opacity = 1;  // extra factor from pending groups is applied by compositing
};

RGBA drawn(const Color& c, const Element& e, const RenderOptions& o) {
  return drawnColor(c, o.colorScheme, o.renderingMode, e.accentable, o.accentColor);
}

void setSource(cairo_t* cr, const RGBA& c, double opacity) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * opacity);
}

// Paints the current source through the text's shape, so colour glyphs (emoji) take the
// tint like everything else. The text is drawn white and its luminance is the mask:
// plain glyphs stay solid, while an emoji keeps its shading instead of turning into a
// solid block (a square picture emoji would otherwise become a plain square).
void paintThroughLuminance(cairo_t* cr, PangoLayout* layout) {
  PangoRectangle ink{}, logical{};
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const Size size{static_cast<double>(std::max(ink.x + ink.width, logical.x + logical.width)),
                  static_cast<double>(std::max(ink.y + ink.height, logical.y + logical.height))};
  double sx = 1, sy = 1;
  cairo_user_to_device_distance(cr, &sx, &sy);
  const double scale = std::clamp(std::max(std::abs(sx), std::abs(sy)), 1.0, 8.0);
  // Glyphs may reach a little past the text's box (italics, emoji bearings).
  const double margin = 4;
  const int width = static_cast<int>(std::ceil((size.width + 2 * margin) * scale));
  const int height = static_cast<int>(std::ceil((size.height + 2 * margin) * scale));
  if (width <= 0 || height <= 0) return;

  const CairoSurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  const CairoSurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(mask.get()) == CAIRO_STATUS_SUCCESS) {
    const PangoLayoutPtr white(pango_layout_copy(layout));
    const PangoAttrListPtr attributes(pango_layout_get_attributes(white.get())
                                          ? pango_attr_list_copy(pango_layout_get_attributes(white.get()))
                                          : pango_attr_list_new());
    pango_attr_list_change(attributes.get(), pango_attr_foreground_new(65535, 65535, 65535));
    pango_layout_set_attributes(white.get(), attributes.get());
    {
      const CairoContextPtr pcr(cairo_create(picture.get()));
      cairo_scale(pcr.get(), scale, scale);
      cairo_translate(pcr.get(), margin, margin);
      cairo_set_source_rgb(pcr.get(), 1, 1, 1);
      pango_cairo_show_layout(pcr.get(), white.get());
    }

    cairo_surface_flush(picture.get());
    cairo_surface_flush(mask.get());
    const unsigned char* from = cairo_image_surface_get_data(picture.get());
    unsigned char* to = cairo_image_surface_get_data(mask.get());
    const int fromStride = cairo_image_surface_get_stride(picture.get());
    const int toStride = cairo_image_surface_get_stride(mask.get());
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
      for (int x = 0; x < width; ++x) {
        // Premultiplied, so the luminance already carries the coverage.
        const std::uint32_t p = row[x];
        const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        to[y * toStride + x] = static_cast<unsigned char>(std::lround(0.2126 * r + 0.7152 * g + 0.0722 * b));
      }
    }
    cairo_surface_mark_dirty(mask.get());

    cairo_save(cr);
    cairo_translate(cr, -margin, -margin);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_mask_surface(cr, mask.get(), 0, 0);
    cairo_restore(cr);
  }
}

}  // namespace

std::vector<RGBA> gradientStops(const LinearGradient& g, const Element& e, const RenderOptions& o) {
  const std::size_t n = g.colors.size();
  std::vector<RGBA> stops;
  for (const auto& c : g.colors) stops.push_back(drawn(c, e, o));
  // Fade towards clear in the neighbour's colour, as premultiplied blending would;
  // otherwise a white sheen turns grey on its way to transparent black.
  for (std::size_t i = 0; i < n; ++i) {
    if (g.colors[i].kind() != Color::Kind::clear) continue;
    for (std::size_t d = 1; d < n; ++d) {
      const std::size_t j = i >= d && g.colors[i - d].kind() != Color::Kind::clear ? i - d
                             : i + d < n && g.colors[i + d].kind() != Color::Kind::clear ? i + d
                                                                                          : n;
      if (j < n) {
        stops[i] = {stops[j].r, stops[j].g, stops[j].b, 0};
        break;
      }
    }
  }
  return stops;
}

namespace {

void setPaint(cairo_t* cr, const Paint& paint, const Element& e, const RenderOptions& o) {
  if (const auto* color = std::get_if<Color>(&paint)) {
    setSource(cr, drawn(*color, e, o), e.opacity);
    return;
  }
  const auto& g = std::get<LinearGradient>(paint);
  const Rect& f = e.frame;
  const CairoPatternPtr pattern(cairo_pattern_create_linear(
      f.minX() + g.startPoint.x * f.width(), f.minY() + g.startPoint.y * f.height(),
      f.minX() + g.endPoint.x * f.width(), f.minY() + g.endPoint.y * f.height()));
  const std::vector<RGBA> stops = gradientStops(g, e, o);
  const std::size_t n = stops.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RGBA c = stops[i];
    const double at = n == 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1);
    cairo_pattern_add_color_stop_rgba(pattern.get(), at, c.r, c.g, c.b, c.a * e.opacity);
  }
  cairo_set_source(cr, pattern.get());
}

/// The outline, or only its part from `from` to `to` of its length.
void appendTrimmedOutline(cairo_t* cr, const ShapeGeometry& g, const Rect& r, double from,
                          double to) {
  if (from <= 0 && to >= 1) {
    appendOutline(cr, g, r);
    return;
  }
  if (to <= from) return;
  if (g.kind == ShapeKind::circle) {
    const Point c = r.center();
    const double radius = std::min(r.width(), r.height()) / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, radius, 2 * M_PI * from, 2 * M_PI * to);
    return;
  }
  // Walk the flattened outline and keep the stretch between the two lengths.
  cairo_save(cr);
  cairo_new_path(cr);
  appendOutline(cr, g, r);
  const CairoPathPtr flat(cairo_copy_path_flat(cr));
  cairo_new_path(cr);
  cairo_restore(cr);
  std::vector<Point> pts;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const auto& d = flat->data[i];
    if (d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO) {
      pts.push_back({flat->data[i + 1].point.x, flat->data[i + 1].point.y});
    } else if (d.header.type == CAIRO_PATH_CLOSE_PATH && !pts.empty()) {
      pts.push_back(pts.front());
    }
  }
  double total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  }
  const double a = from * total, b = to * total;
  double walked = 0;
  bool started = false;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Point p0 = pts[i - 1], p1 = pts[i];
    const double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
    if (len <= 0) continue;
    auto at = [&](double d) {
      const double t = std::clamp((d - walked) / len, 0.0, 1.0);
      return Point{p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t};
    };
    if (walked + len >= a && walked <= b) {
      if (!started) {
        const Point s = at(a);
        cairo_move_to(cr, s.x, s.y);
        started = true;
      }
      const Point e = at(std::min(b, walked + len));
      cairo_line_to(cr, e.x, e.y);
    }
    walked += len;
  }
}

void drawShape(cairo_t* cr, const Element& e, const RenderOptions& o) {
  const ShapePaint& s = *e.shape;
  cairo_new_path(cr);
  if (s.fill) {
    appendTrimmedOutline(cr, s.geometry, e.frame, s.trimFrom, s.trimTo);
    setPaint(cr, *s.fill, e, o);
    cairo_fill(cr);
  }
  if (s.stroke && s.strokeStyle.lineWidth > 0) {
    const double lw = s.strokeStyle.lineWidth;
    Rect r = e.frame;
    ShapeGeometry g = s.geometry;
    if (s.strokeInside) {
      r = {{r.minX() + lw / 2, r.minY() + lw / 2},
           {std::max(0.0, r.width() - lw), std::max(0.0, r.height() - lw)}};
      g.cornerRadius = std::max(0.0, g.cornerRadius - lw / 2);
    }
    appendTrimmedOutline(cr, g, r, s.trimFrom, s.trimTo);
    cairo_set_line_width(cr, lw);
    switch (s.strokeStyle.lineCap) {
      case LineCap::butt: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
      case LineCap::round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
      case LineCap::square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    }
    setPaint(cr, *s.stroke, e, o);
    cairo_stroke(cr);
  }
}

void drawText(cairo_t* cr, const Element& e, const RenderOptions& o) {
  const layout::TextBlock* block = e.textBlock.get();
  if (!block) return;
  if (block->missingGlyph) {
    // An unknown symbol: an empty box of the symbol's size.
    const double lw = std::max(0.6, e.frame.height() * 0.07);
    const double inset = e.frame.height() * 0.12 + lw / 2;
    cairo_new_path(cr);
    cairo_rectangle(cr, e.frame.minX() + inset, e.frame.minY() + inset,
                    std::max(0.0, e.frame.width() - 2 * inset),
                    std::max(0.0, e.frame.height() - 2 * inset));
    setSource(cr, block->uniformColor.value_or(RGBA{}), e.opacity * 0.6);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    return;
  }
  if (!block->layout) return;
  cairo_save(cr);
  cairo_translate(cr, e.frame.minX() + block->dx, e.frame.minY() + block->dy);
  const bool tinted = o.renderingMode != WidgetRenderingMode::fullColor;
  if (e.kind == ElementKind::symbol) {
    // Symbols are outlines, so weight can be added with a stroke of the same colour.
    pango_cairo_layout_path(cr, block->layout.get());
    setSource(cr, block->uniformColor.value_or(RGBA{}), e.opacity);
    if (block->emboldenWidth > 0) {
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, block->emboldenWidth);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  } else if (tinted && block->uniformColor) {
    const RGBA c = *block->uniformColor;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, e.opacity);
    paintThroughLuminance(cr, block->layout.get());
  } else if (e.opacity < 1) {
    cairo_push_group(cr);
    pango_cairo_show_layout(cr, block->layout.get());
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, e.opacity);
  } else {
    pango_cairo_show_layout(cr, block->layout.get());
  }
  for (const auto& line : block->decorations) {
    cairo_new_path(cr);
    cairo_rectangle(cr, line.x0, line.y - line.thickness / 2, line.x1 - line.x0, line.thickness);
    setSource(cr, line.color, e.opacity);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

bool paintsItself(const Element& e) {
  return e.kind == ElementKind::shape || e.kind == ElementKind::text || e.kind == ElementKind::symbol;
}

/// `corners`: the widget's corners not yet cut for this element (none: cut above, or
/// nowhere to cut).
void drawElement(cairo_t* cr, const Element& e, const RenderOptions& o, const WidgetCorners* corners) {
  if (corners && corners->reaches(subtreeInk(e))) {
    // Its own ink at a corner, or something below that must be drawn together with it
    // (a clip, a turn, a group painted at once): the whole subtree through the corners.
    const bool together = e.clip || e.rotationDegrees != 0 || (e.invalidatable && o.intentPending);
    if (together || (paintsItself(e) && corners->reaches(ownInk(e)))) {
      cairo_save(cr);
      corners->clip(cr);
      drawElement(cr, e, o, nullptr);
      cairo_restore(cr);
      return;
    }
  } else {
    corners = nullptr;  // nothing below comes near them
  }
  cairo_save(cr);
  if (e.rotationDegrees != 0) {
    const Point c = e.frame.center();
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, e.rotationDegrees * M_PI / 180.0);
    cairo_translate(cr, -c.x, -c.y);
  }
  if (e.clip) {
    cairo_new_path(cr);
    appendOutline(cr, *e.clip, e.frame);
    const cairo_antialias_t previous = cairo_get_antialias(cr);
    if (!e.clipAntialiased) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
    cairo_set_antialias(cr, previous);
  }
  const bool pending = e.invalidatable && o.intentPending;
  if (pending) cairo_push_group(cr);

  switch (e.kind) {
    case ElementKind::shape:
      if (e.shape) drawShape(cr, e, o);
      break;
    case ElementKind::text:
    case ElementKind::symbol: drawText(cr, e, o); break;
    default: break;
  }
  for (const auto& child : e.children) drawElement(cr, child, o, corners);

  if (pending) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kPendingOpacity);
  }
  cairo_restore(cr);
}

/// Whether a drawn subtree is the same picture wherever it is drawn at the same size
/// and look: shapes only.
bool plainShapes(const Element& e) {
  if (e.kind == ElementKind::text || e.kind == ElementKind::symbol || e.clip || e.invalidatable) return false;
  return std::all_of(e.children.begin(), e.children.end(), plainShapes);
}

/// Where the widget lies on the pixels of an image surface, when it lies on whole
/// pixels there unturned: then its ground can be a kept picture.
std::optional<PixelRect> onWholePixels(cairo_t* cr, const Rect& bounds) {
  if (cairo_surface_get_type(cairo_get_group_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.xx != m.yy) return std::nullopt;
  double x = bounds.minX(), y = bounds.minY();
  cairo_user_to_device(cr, &x, &y);
  if (x != std::round(x) || y != std::round(y)) return std::nullopt;
  const double width = std::ceil(bounds.width() * m.xx), height = std::ceil(bounds.height() * m.xx);
  if (width > 16384 || height > 16384) return std::nullopt;
  return PixelRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

/// What lies under the content: the container background in full colour, the host's
/// ground in the tinted modes; through the corners.
void drawGround(cairo_t* cr, const LaidOutWidget& widget, const RenderOptions& o, const WidgetCorners& corners) {
  const bool fullColor = o.renderingMode == WidgetRenderingMode::fullColor;
  if (fullColor && !widget.containerBackground) return;
  const auto draw = [&](cairo_t* c) {
    cairo_save(c);
    corners.clip(c);
    if (fullColor) {
      drawElement(c, *widget.containerBackground, o, nullptr);
    } else {
      // The container background belongs to full colour; tinted modes show the host's
      // own ground instead.
      const RGBA g = hostGround(o.renderingMode);
      cairo_set_source_rgba(c, g.r, g.g, g.b, g.a);
      cairo_paint(c);
    }
    cairo_restore(c);
  };
  const auto at = onWholePixels(cr, widget.root.frame);
  if (!at || (fullColor && !plainShapes(*widget.containerBackground))) {
    draw(cr);
    return;
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const RGBA accent = o.accentColor;
  const std::string key = fmt::format(
      "{} {} {} {} {} {} {} {} {} {} {} {}", static_cast<int>(o.renderingMode), static_cast<int>(o.colorScheme),
      accent.r, accent.g, accent.b, accent.a, o.cornerRadius, m.xx, widget.root.frame.width(),
      widget.root.frame.height(), at->width, at->height);
  paintKeptPicture(cr, fullColor ? key + dumpElement(*widget.containerBackground, o).dump() : key, *at,
                   [&](cairo_t* picture) {
                     cairo_set_matrix(picture, &m);
                     draw(picture);
                   });
}

}  // namespace

RGBA hostGround(WidgetRenderingMode mode) {
  switch (mode) {
    case WidgetRenderingMode::fullColor: return {0, 0, 0, 0};
    case WidgetRenderingMode::accented: return kAccentedGround;
    case WidgetRenderingMode::vibrant: return kVibrantGround;
  }
  return {0, 0, 0, 0};
}

void drawWidget(cairo_t* cr, const LaidOutWidget& widget, const RenderOptions& o) {
  cairo_save(cr);
  const WidgetCorners corners(widget.root.frame, o.cornerRadius);
  drawGround(cr, widget, o, corners);
  drawElement(cr, widget.root, o, corners.rounded() ? &corners : nullptr);
  cairo_restore(cr);
}

}  // namespace ui
