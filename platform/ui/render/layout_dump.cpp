/*
 * Turns a laid-out widget into nested JSON. dumpElement writes one element's own facts and then
 * recurses into its children in order, and layoutDump adds the widget-wide facts from the options
 * and the laid-out widget to the root's object. Colours are resolved against the options' scheme
 * and rendering mode before they are written. Lengths and opacities are rounded to three decimals.
 */
#include "platform/ui/render/layout_dump.hpp"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "platform/ui/layout/drawn_lines.hpp"

namespace ui {

namespace {

using nlohmann::json;

double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

json frameJson(const Rect& r) {
  return {{"x", rounded(r.minX())},
          {"y", rounded(r.minY())},
          {"width", rounded(r.width())},
          {"height", rounded(r.height())}};
}

// Opacity is written only below 1, so an opaque colour gets just its hex key. Callers pick the key
// names so that the element level and gradient stops can differ.
void putColor(json& out, const Color& c, const RenderOptions& o, const char* key,
              const char* opacityKey) {
  const RGBA rgba = c.resolve(o.colorScheme, o.renderingMode);
  out[key] = hexString(rgba);
  if (rgba.a < 1) out[opacityKey] = rounded(rgba.a);
}

void putPaint(json& out, const Paint& paint, const RenderOptions& o) {
  if (const auto* c = std::get_if<Color>(&paint)) {
    putColor(out, *c, o, "color", "colorOpacity");
    return;
  }
  // Any paint that does not hold a Color is read as a LinearGradient; its points are written as
  // two-element [x, y] arrays.
  const auto& g = std::get<LinearGradient>(paint);
  json stops = json::array();
  for (const auto& c : g.colors) {
    json stop;
    putColor(stop, c, o, "color", "opacity");
    stops.push_back(stop);
  }
  out["gradient"] = {{"colors", stops},
                     {"startPoint", {rounded(g.startPoint.x), rounded(g.startPoint.y)}},
                     {"endPoint", {rounded(g.endPoint.x), rounded(g.endPoint.y)}}};
}

const char* lineCapName(LineCap c) {
  switch (c) {
    case LineCap::butt: return "butt";
    case LineCap::round: return "round";
    case LineCap::square: return "square";
  }
  return "butt";
}

const char* schemeName(ColorScheme s) { return s == ColorScheme::dark ? "dark" : "light"; }

const char* modeName(WidgetRenderingMode m) {
  switch (m) {
    case WidgetRenderingMode::fullColor: return "fullColor";
    case WidgetRenderingMode::accented: return "accented";
    case WidgetRenderingMode::vibrant: return "vibrant";
  }
  return "fullColor";
}

std::string isoDate(foundation::Date d) {
  // Flooring rather than truncating keeps the fraction non-negative for negative times, so
  // gmtime_r gets the whole second below.
  const double whole = std::floor(d.secondsSince1970);
  const auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // 12.25 s gives whole 12 and millis 250, printed as ".250" before the Z; a whole-second time
  // gets no fraction.
  const int millis = static_cast<int>(std::lround((d.secondsSince1970 - whole) * 1000));
  std::string base = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", tm.tm_year + 1900,
                                 tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  if (millis > 0 && millis < 1000) base += fmt::format(".{:03}", millis);
  return base + "Z";
}

}  // namespace

// Facts at their defaults are left out, so most elements stay small. children is always written,
// as an empty array for leaves, and callers walking the tree rely on that.
json dumpElement(const Element& e, const RenderOptions& o) {
  json out;
  out["kind"] = elementKindName(e.kind);
  out["frame"] = frameJson(e.frame);
  if (e.opacity < 1) out["opacity"] = rounded(e.opacity);
  if (e.accentable) out["accentable"] = true;
  if (e.rotationDegrees != 0) out["rotation"] = rounded(e.rotationDegrees);
  // A stack without an axis is reported as a z-stack; other kinds without one get no axis key.
  if (e.axis) out["axis"] = *e.axis == Axis::horizontal ? "horizontal" : "vertical";
  else if (e.kind == ElementKind::stack) out["axis"] = "z";

  if (e.kind == ElementKind::text || e.kind == ElementKind::symbol) {
    if (e.kind == ElementKind::text) {
      out["text"] = e.text;
      out["lines"] = e.lineCount;
      // Per-line texts need the text block's drawn lines; a single line would only repeat the
      // text, so it is skipped.
      if (e.lineCount > 1 && e.textBlock) {
        json lineTexts = json::array();
        for (const auto& line : layout::drawnLines(*e.textBlock)) {
          lineTexts.push_back(layout::drawnLineText(e.text, line));
        }
        out["lineTexts"] = std::move(lineTexts);
      }
    } else {
      out["symbol"] = e.text;
      // For a symbol the glyph key is always present, null when no glyph was resolved.
      out["glyph"] = e.glyph ? json(*e.glyph) : json(nullptr);
    }
    if (e.font) {
      out["font"] = {{"size", rounded(e.font->size)},
                     {"weight", weightName(e.font->weight)},
                     {"design", designName(e.font->design)},
                     {"monospacedDigits", e.font->monospacedDigits}};
    }
    if (e.baseline) out["baseline"] = rounded(*e.baseline);
    if (e.color) putPaint(out, *e.color, o);
    if (e.numericTextTransition) out["contentTransition"] = "numericText";
  }
  if (e.shape) {
    const ShapePaint& s = *e.shape;
    json shape = {{"type", shapeName(s.geometry.kind)}};
    if (s.geometry.kind == ShapeKind::roundedRectangle) {
      shape["cornerRadius"] = rounded(s.geometry.cornerRadius);
    }
    if (s.geometry.kind == ShapeKind::roundedRectangle || s.geometry.kind == ShapeKind::capsule) {
      shape["cornerStyle"] = s.geometry.style == CornerStyle::continuous ? "continuous" : "circular";
    }
    if (s.fill) {
      json fill;
      putPaint(fill, *s.fill, o);
      shape["fill"] = fill;
    }
    if (s.stroke) {
      json stroke;
      putPaint(stroke, *s.stroke, o);
      stroke["lineWidth"] = rounded(s.strokeStyle.lineWidth);
      stroke["lineCap"] = lineCapName(s.strokeStyle.lineCap);
      stroke["inside"] = s.strokeInside;
      shape["stroke"] = stroke;
    }
    // Trim is written only when it cuts something off the full 0 to 1 range.
    if (s.trimFrom > 0 || s.trimTo < 1) shape["trim"] = {rounded(s.trimFrom), rounded(s.trimTo)};
    out["shape"] = shape;
    // The fill, or else the stroke, is also written at the element level, so a stroke-only ring's
    // colour and colorOpacity can be read directly on the element.
    if (s.fill) putPaint(out, *s.fill, o);
    else if (s.stroke) putPaint(out, *s.stroke, o);
  }
  if (e.link) out["link"] = *e.link;
  if (e.intent) out["intent"] = {{"type", e.intent->type}, {"parameters", e.intent->parameters}};
  if (e.clip) {
    out["clip"] = shapeName(e.clip->kind);
    if (!e.clipAntialiased) out["clipAntialiased"] = false;
  }
  if (e.invalidatable) out["invalidatable"] = true;
  if (e.role) out["role"] = *e.role;

  json children = json::array();
  for (const auto& child : e.children) children.push_back(dumpElement(child, o));
  out["children"] = std::move(children);
  return out;
}

json layoutDump(const LaidOutWidget& widget, const RenderOptions& o) {
  // The container background is dumped as its own tree, not among the root's children. An absent
  // date, URL or background becomes null rather than a missing key.
  json root = dumpElement(widget.root, o);
  root["widgetKind"] = o.kind;
  root["family"] = std::string(widgetFamilyName(o.family));
  root["date"] = o.entryDate ? json(isoDate(*o.entryDate)) : json(nullptr);
  root["widgetURL"] = widget.widgetURL ? json(*widget.widgetURL) : json(nullptr);
  root["colorScheme"] = schemeName(o.colorScheme);
  root["renderingMode"] = modeName(o.renderingMode);
  root["containerBackground"] =
      widget.containerBackground ? dumpElement(*widget.containerBackground, o) : json(nullptr);
  return root;
}

}  // namespace ui
