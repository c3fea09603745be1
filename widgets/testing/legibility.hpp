// Test support for whether a drawn widget fits and reads: what sticks out of the widget
// or is cut at its edge, which texts, marks and controls sit in a margin or on each other,
// which marks have no glyph to draw, and which texts and
// marks lack contrast against the fill drawn directly behind them. Colours are taken as the
// renderer draws them (scheme, rendering mode, accentable parts, opacities), composited
// over the host's ground in tinted modes.
//
//   const ui::LaidOutWidget w = host::layOutEntry(widget, entry, drawing).value();
//   EXPECT_EQ(vt::fitFaults(w, 16), std::vector<std::string>{});
//   EXPECT_EQ(vt::contrastFaults(w, options, 3.0), std::vector<std::string>{});
//   EXPECT_EQ(vt::placementFaults(w, 16), std::vector<std::string>{});
//   EXPECT_EQ(vt::markFaults(w, 16), std::vector<std::string>{});
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"

namespace velloquin::testing {

/// `top` (with its alpha) painted over the opaque `bottom`.
inline ui::RGBA over(const ui::RGBA& top, const ui::RGBA& bottom) {
  const double a = std::clamp(top.a, 0.0, 1.0);
  return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}

namespace legibility_detail {

inline ui::Rect intersection(const ui::Rect& a, const ui::Rect& b) {
  const double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return {{x0, y0}, {std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)}};
}

inline bool inside(const ui::ShapeGeometry& g, const ui::Rect& f, ui::Point p) {
  if (!f.contains(p)) return false;
  const double dx = p.x - f.center().x, dy = p.y - f.center().y;
  switch (g.kind) {
    case ui::ShapeKind::circle: {
      const double r = std::min(f.width(), f.height()) / 2;
      return dx * dx + dy * dy <= r * r;
    }
    default: return true;
  }
}

/// The colour a paint gives at `p` of the element's frame.
inline ui::RGBA paintAt(const ui::Paint& paint, const ui::Element& e, ui::Point p, const ui::RenderOptions& o) {
  auto drawn = [&](const ui::Color& c) {
    ui::RGBA rgba = ui::drawnColor(c, o.colorScheme, o.renderingMode, e.accentable, o.accentColor);
    rgba.a *= e.opacity;
    return rgba;
  };
  if (const auto* c = std::get_if<ui::Color>(&paint)) return drawn(*c);
  const auto& g = std::get<ui::LinearGradient>(paint);
  std::vector<ui::RGBA> stops = ui::gradientStops(g, e, o);
  for (ui::RGBA& stop : stops) stop.a *= e.opacity;
  if (stops.empty()) return {0, 0, 0, 0};
  if (stops.size() == 1) return stops.front();
  const ui::Rect& f = e.frame;
  const double sx = f.minX() + g.startPoint.x * f.width(), sy = f.minY() + g.startPoint.y * f.height();
  const double ex = f.minX() + g.endPoint.x * f.width(), ey = f.minY() + g.endPoint.y * f.height();
  const double len2 = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
  const double t = len2 > 0 ? std::clamp(((p.x - sx) * (ex - sx) + (p.y - sy) * (ey - sy)) / len2, 0.0, 1.0) : 0;
  const double at = t * static_cast<double>(stops.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(at), stops.size() - 2);
  const double u = at - static_cast<double>(i);
  const ui::RGBA a = stops[i], b = stops[i + 1];
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

/// A filled shape as drawn, with the clip it was drawn under.
struct Fill {
  const ui::Element* element;
  ui::Rect clip;
};

inline void collectInOrder(const ui::Element& e, const ui::Rect& clip,
                           const std::function<void(const ui::Element&, const ui::Rect&)>& visit) {
  const ui::Rect inner = e.clip ? intersection(clip, e.frame) : clip;
  visit(e, inner);
  for (const ui::Element& child : e.children) collectInOrder(child, inner, visit);
}

/// True for a text that shows letters or digits, not only emoji or symbols.
inline bool readable(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == 0xC3;  // Ä Ö Ü ä ö ü ß start with 0xC3
  });
}

}  // namespace legibility_detail

/// Texts and marks (symbols) whose colour has less than `minimum` contrast against the
/// fill directly behind their centre. Each fault names the element and both colours.
inline std::vector<std::string> contrastFaults(const ui::LaidOutWidget& widget, const ui::RenderOptions& o,
                                               double minimum = 3.0) {
  using namespace legibility_detail;
  std::vector<Fill> fills;
  std::vector<std::string> faults;
  const ui::Rect bounds = widget.root.frame;
  const ui::RGBA ground = ui::hostGround(o.renderingMode);
  // Under the container background there is the desktop; assume one of the scheme's own tone.
  const ui::RGBA desk = o.colorScheme == ui::ColorScheme::dark ? ui::RGBA{0, 0, 0, 1} : ui::RGBA{1, 1, 1, 1};
  const bool tinted = o.renderingMode != ui::WidgetRenderingMode::fullColor;

  auto behind = [&](ui::Point p) {
    ui::RGBA colour = tinted ? over(ground, ui::RGBA{0, 0, 0, 1}) : desk;
    for (const Fill& f : fills) {
      const ui::ShapePaint& s = *f.element->shape;
      if (!f.clip.contains(p) || !inside(s.geometry, f.element->frame, p)) continue;
      if (s.trimFrom > 0 || s.trimTo < 1) continue;  // a partial outline fills nothing
      colour = over(paintAt(*s.fill, *f.element, p, o), colour);
    }
    return colour;
  };
  auto addFill = [&](const ui::Element& e, const ui::Rect& clip) {
    if (e.kind == ui::ElementKind::shape && e.shape && e.shape->fill) fills.push_back({&e, clip});
  };
  if (widget.containerBackground && !tinted) collectInOrder(*widget.containerBackground, bounds, addFill);
  collectInOrder(widget.root, bounds, [&](const ui::Element& e, const ui::Rect& clip) {
    addFill(e, clip);
    const bool isText = e.kind == ui::ElementKind::text && readable(e.text);
    const bool isMark = e.kind == ui::ElementKind::symbol && e.glyph;
    if (!(isText || isMark) || !e.color || e.frame.width() <= 0) return;
    ui::Point p = e.frame.center();
    if (!clip.contains(p)) return;  // not drawn here: the fit check reports it
    const ui::RGBA back = behind(p);
    const ui::RGBA ink = over(paintAt(*e.color, e, p, o), back);
    const double ratio = ui::contrastRatio(ink, back);
    if (ratio < minimum) {
      faults.push_back(fmt::format("{} \"{}\": {:.2f}:1 ({} on {})", isText ? "text" : "symbol", e.text, ratio,
                                   ui::hexString(ink), ui::hexString(back)));
    }
  });
  return faults;
}

/// What sticks out of the widget: any text, mark, link, button or stack past the widget's
/// bounds (shapes past them are decorations the widget's clip cuts), any text or mark cut
/// by a clip above it, and any text reaching into the bottom margin of `margin` points.
inline std::vector<std::string> fitFaults(const ui::LaidOutWidget& widget, double margin) {
  using namespace legibility_detail;
  std::vector<std::string> faults;
  const ui::Rect bounds = widget.root.frame;
  constexpr double slack = 0.5;
  auto past = [&](const ui::Rect& f, const ui::Rect& box) {
    return f.minX() < box.minX() - slack || f.minY() < box.minY() - slack || f.maxX() > box.maxX() + slack ||
           f.maxY() > box.maxY() + slack;
  };
  auto name = [](const ui::Element& e) {
    return fmt::format("{} \"{}\" at ({:.1f}, {:.1f}, {:.1f}×{:.1f})", ui::elementKindName(e.kind), e.text,
                       e.frame.minX(), e.frame.minY(), e.frame.width(), e.frame.height());
  };
  for (const ui::Element& child : widget.root.children) {
    collectInOrder(child, bounds, [&](const ui::Element& e, const ui::Rect& clip) {
      const bool shown = e.kind == ui::ElementKind::text || e.kind == ui::ElementKind::symbol;
      if (e.kind == ui::ElementKind::shape || e.kind == ui::ElementKind::group) return;
      if (e.frame.width() <= 0 || e.frame.height() <= 0) return;
      if (past(e.frame, bounds)) {
        faults.push_back("past the widget's edge: " + name(e));
      } else if (shown && past(e.frame, clip)) {
        faults.push_back("cut by a clip: " + name(e));
      } else if (e.kind == ui::ElementKind::text && e.frame.maxY() > bounds.maxY() - margin + slack) {
        faults.push_back("in the bottom margin: " + name(e));
      }
    });
  }
  return faults;
}

/// Texts a user would find misplaced: one reaching into the left, top or right margin of
/// `margin` points (the bottom one is a fit fault), or two drawn over each other.
inline std::vector<std::string> placementFaults(const ui::LaidOutWidget& widget, double margin) {
  using namespace legibility_detail;
  std::vector<std::string> faults;
  const ui::Rect bounds = widget.root.frame;
  constexpr double slack = 0.5;
  std::vector<const ui::Element*> texts;
  collectInOrder(widget.root, bounds, [&](const ui::Element& e, const ui::Rect&) {
    if (e.kind == ui::ElementKind::text && e.frame.width() > 0 && e.frame.height() > 0) texts.push_back(&e);
  });
  for (const ui::Element* t : texts) {
    if (t->frame.minX() < bounds.minX() + margin - slack || t->frame.minY() < bounds.minY() + margin - slack ||
        t->frame.maxX() > bounds.maxX() - margin + slack) {
      faults.push_back(fmt::format("in the left, top or right margin: \"{}\" at ({:.1f}, {:.1f}, {:.1f} wide)",
                                   t->text, t->frame.minX(), t->frame.minY(), t->frame.width()));
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const ui::Rect& a = texts[i]->frame;
      const ui::Rect& b = texts[j]->frame;
      const bool apart = a.maxX() <= b.minX() + slack || b.maxX() <= a.minX() + slack ||
                         a.maxY() <= b.minY() + slack || b.maxY() <= a.minY() + slack;
      if (!apart) faults.push_back(fmt::format("overlap: \"{}\" / \"{}\"", texts[i]->text, texts[j]->text));
    }
  }
  return faults;
}

/// Marks and controls a user would find misplaced or missing: a symbol, button or link
/// reaching into any margin of `margin` points, and a symbol with no glyph to draw.
inline std::vector<std::string> markFaults(const ui::LaidOutWidget& widget, double margin) {
  std::vector<std::string> faults;
  const ui::Rect bounds = widget.root.frame;
  constexpr double slack = 0.5;
  legibility_detail::collectInOrder(widget.root, bounds, [&](const ui::Element& e, const ui::Rect&) {
    const bool mark = e.kind == ui::ElementKind::symbol;
    if (!mark && e.kind != ui::ElementKind::button && e.kind != ui::ElementKind::link) return;
    if (e.frame.width() <= 0 || e.frame.height() <= 0) return;
    if (e.frame.minX() < bounds.minX() + margin - slack || e.frame.minY() < bounds.minY() + margin - slack ||
        e.frame.maxX() > bounds.maxX() - margin + slack || e.frame.maxY() > bounds.maxY() - margin + slack) {
      faults.push_back(fmt::format("{} \"{}\" in a margin at ({:.1f}, {:.1f}, {:.1f}×{:.1f})",
                                   ui::elementKindName(e.kind), e.text, e.frame.minX(), e.frame.minY(),
                                   e.frame.width(), e.frame.height()));
    }
    if (mark && !e.glyph) faults.push_back(fmt::format("symbol \"{}\" has no glyph", e.text));
  });
  return faults;
}

}  // namespace velloquin::testing
