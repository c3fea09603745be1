// Test support for how texts are broken into lines and where their ink lands: a line
// that ends inside a word without a hyphen (unless the word has no hyphenation point), a
// hyphen where the dictionary has none, and a text whose drawn pixels reach outside the
// frame the layout gave it.
//
//   const ui::LaidOutWidget w = host::layOutEntry(widget, entry, drawing).value();
//   EXPECT_EQ(vt::lineBreakFaults(w), std::vector<std::string>{});
//   EXPECT_EQ(vt::inkFaults(w, options), std::vector<std::string>{});
#pragma once

#include <cairo.h>
#include <fmt/format.h>
#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/element.hpp"
#include "platform/ui/layout/drawn_lines.hpp"
#include "platform/ui/layout/hyphenation.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"

namespace velloquin::testing {

namespace text_lines_detail {

inline void eachText(const ui::Element& e, const std::function<void(const ui::Element&)>& visit) {
  if (e.kind == ui::ElementKind::text && e.textBlock) visit(e);
  for (const ui::Element& child : e.children) eachText(child, visit);
}

inline bool partOfWord(gunichar c) { return g_unichar_isalpha(c) || g_unichar_ismark(c); }

}  // namespace text_lines_detail

/// Lines of texts that end inside a word: without a hyphen while the word has a
/// hyphenation point, or with a hyphen off the word's points. Whether a line may end at
/// a place is Unicode's line breaking of the text as displayed (so scripts without
/// blanks break anywhere).
inline std::vector<std::string> lineBreakFaults(const ui::LaidOutWidget& widget) {
  using namespace text_lines_detail;
  std::vector<std::string> faults;
  eachText(widget.root, [&](const ui::Element& e) {
    if (e.lineCount < 2) return;
    const std::string& text = e.text;
    const std::vector<ui::layout::DrawnLine> lines = ui::layout::drawnLines(*e.textBlock);
    const auto characters = static_cast<int>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
    std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1, pango_language_from_string("de-de"),
                        attrs.data(), characters + 1);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::size_t at = lines[i].end;
      if (at == 0 || at >= text.size()) continue;
      const auto character = g_utf8_pointer_to_offset(text.c_str(), text.c_str() + at);
      const bool betweenWords = attrs[static_cast<std::size_t>(character)].is_line_break;
      const std::string line = ui::layout::drawnLineText(text, lines[i]);
      if (betweenWords) {
        if (lines[i].hyphenated) faults.push_back(fmt::format("a hyphen between words: \"{}\"", line));
        continue;
      }
      const char* begin = text.c_str() + at;
      while (begin > text.c_str() && partOfWord(g_utf8_get_char(g_utf8_prev_char(begin)))) {
        begin = g_utf8_prev_char(begin);
      }
      const char* end = text.c_str() + at;
      while (end < text.c_str() + text.size() && partOfWord(g_utf8_get_char(end))) end = g_utf8_next_char(end);
      const std::string word(begin, end);
      const std::vector<std::size_t> points = ui::layout::hyphenationPoints(word);
      const auto offset = static_cast<std::size_t>(text.c_str() + at - begin);
      if (!lines[i].hyphenated && !points.empty()) {
        faults.push_back(fmt::format("\"{}\" ends inside \"{}\" without a hyphen", line, word));
      } else if (lines[i].hyphenated && std::find(points.begin(), points.end(), offset) == points.end()) {
        faults.push_back(fmt::format("\"{}\" hyphenates \"{}\" where the dictionary does not", line, word));
      }
    }
  });
  return faults;
}

/// Texts whose drawn pixels reach more than `slack` points outside their frame: each
/// text drawn alone, as the renderer draws it, at twice the widget's size.
inline std::vector<std::string> inkFaults(const ui::LaidOutWidget& widget, const ui::RenderOptions& options,
                                          double slack = 1.0) {
  using namespace text_lines_detail;
  constexpr double kScale = 2;
  std::vector<std::string> faults;
  const ui::Rect bounds = widget.root.frame;
  const int width = static_cast<int>(std::ceil(bounds.width() * kScale));
  const int height = static_cast<int>(std::ceil(bounds.height() * kScale));
  eachText(widget.root, [&](const ui::Element& e) {
    if (e.frame.width() <= 0 || e.frame.height() <= 0) return;
    ui::LaidOutWidget alone;
    alone.root.kind = ui::ElementKind::widget;
    alone.root.frame = bounds;
    ui::Element text = e;
    text.opacity = 1;
    text.rotationDegrees = 0;
    alone.root.children.push_back(std::move(text));
    const ui::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
      const ui::CairoContextPtr cr(cairo_create(surface.get()));
      cairo_scale(cr.get(), kScale, kScale);
      ui::RenderOptions plain = options;
      plain.renderingMode = ui::WidgetRenderingMode::fullColor;
      ui::drawWidget(cr.get(), alone, plain);
    }
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < width; ++x) {
        if ((row[x] >> 24) < 16) continue;  // faint antialiasing is no ink
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return;
    const ui::Rect& f = e.frame;
    const double inkX0 = x0 / kScale, inkY0 = y0 / kScale, inkX1 = (x1 + 1) / kScale, inkY1 = (y1 + 1) / kScale;
    if (inkX0 < f.minX() - slack || inkX1 > f.maxX() + slack || inkY0 < f.minY() - slack ||
        inkY1 > f.maxY() + slack) {
      faults.push_back(fmt::format("\"{}\" drawn at ({:.1f}–{:.1f}, {:.1f}–{:.1f}) outside its frame ({:.1f}–{:.1f}, "
                                   "{:.1f}–{:.1f})",
                                   e.text, inkX0, inkX1, inkY0, inkY1, f.minX(), f.maxX(), f.minY(), f.maxY()));
    }
  });
  return faults;
}

}  // namespace velloquin::testing
