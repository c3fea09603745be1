#include "platform/ui/layout/text_engine.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/graphemes.hpp"

namespace ui::layout {

namespace {

constexpr const char* kEllipsis = "\u2026";
constexpr const char* kSymbolFamily = "Material Icons";
// The symbol font's icons fill about 20/24 of their em; this brings them to the visual
// size of a glyph of the surrounding text.
constexpr double kSymbolGlyphScale = 1.2;
// Keeps the symbol cache bounded for long-running hosts.
constexpr std::size_t kCacheLimit = 8192;
// Pango keeps glyphs, clusters and break attributes for every byte of a shaped text;
// about this many bytes each, measured with glibc's allocator.
constexpr std::size_t kShapedBytesPerTextByte = 48;
// A cached fit's own size besides its texts: the map node, the layout, its lines.
constexpr std::size_t kFitOverheadBytes = 1024;
// Nothing is shaped beyond what the lines could show if every user-perceived character
// were as narrow as this many ems at the smallest scale (hair spaces are narrower, but
// a text of them shows nothing worth keeping).
constexpr double kNarrowestAdvanceEm = 0.1;
// A line is never less high than its font's em.
constexpr double kShortestLineEm = 1.0;
// Stands in for a width or height not proposed: larger than any widget.
constexpr double kLargestExtent = 2048;
// Slack for comparing lengths that went through Pango units.
constexpr double kEpsilon = 0.01;

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

class Engine {
 public:
  Engine() { open(); }
  ~Engine() { close(); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  PangoContext* context() const { return context_; }
  std::unordered_map<std::string, TextFit> texts;
  std::size_t textBytes = 0;
  std::unordered_map<std::string, SymbolFit> symbols;
  std::unordered_map<std::string, double> lineHeights;
  // Font sizes in Pango units asked of the current font map.
  std::unordered_set<int> fontSizes;

  /// Forgets every measured text and the font map with what it loaded. Layouts still in
  /// use keep their own references.
  void reset() {
    texts.clear();
    textBytes = 0;
    symbols.clear();
    lineHeights.clear();
    fontSizes.clear();
    close();
    open();
  }

 private:
  void open() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics keep the layout the same at every scale and in every format.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    pango_context_set_language(context_, pango_language_from_string("de-de"));
  }
  void close() {
    g_object_unref(context_);
    g_object_unref(fontMap_);
  }

  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
};

Engine& engine() {
  thread_local Engine e;
  return e;
}

int pangoUnits(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }
double points(int units) { return static_cast<double>(units) / PANGO_SCALE; }
guint16 channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

void setSize(PangoFontDescription* d, double points) {
  pango_font_description_set_absolute_size(d, points * PANGO_SCALE);
  engine().fontSizes.insert(pango_font_description_get_size(d));
}

PangoFontDescription* describe(const Font& font, double scale) {
  PangoFontDescription* d = pango_font_description_new();
  const FontFace face = fontFace(font);
  pango_font_description_set_family(d, face.family.c_str());
  pango_font_description_set_weight(d, static_cast<PangoWeight>(face.weight));
  setSize(d, std::max(1.0, font.size * scale));
  return d;
}

/// Starts the font map afresh once it holds too many sizes; between measurements only,
/// so one text is measured with one map.
void boundFontSizes() {
  if (engine().fontSizes.size() > kFontSizeLimit) engine().reset();
}

void insert(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
  a->start_index = static_cast<guint>(start);
  a->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, a);
}

std::string joined(const std::vector<TextRunSpec>& runs) {
  std::string s;
  for (const auto& r : runs) s += r.text;
  return s;
}

PangoAlignment pangoAlignment(TextAlignment a) {
  switch (a) {
    case TextAlignment::leading: return PANGO_ALIGN_LEFT;
    case TextAlignment::center: return PANGO_ALIGN_CENTER;
    case TextAlignment::trailing: return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

LayoutPtr buildLayout(const std::vector<TextRunSpec>& runs, double scale,
                      std::optional<double> width, TextAlignment alignment) {
  LayoutPtr layout(pango_layout_new(engine().context()));
  const std::string text = joined(runs);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  if (!runs.empty()) {
    PangoFontDescription* base = describe(runs.front().font, scale);
    pango_layout_set_font_description(layout.get(), base);
    pango_font_description_free(base);
  }
  PangoAttrList* attrs = pango_attr_list_new();
  std::size_t start = 0;
  for (const auto& run : runs) {
    const std::size_t end = start + run.text.size();
    if (end > start) {
      PangoFontDescription* d = describe(run.font, scale);
      insert(attrs, pango_attr_font_desc_new(d), start, end);
      pango_font_description_free(d);
      if (run.tracking != 0) {
        insert(attrs, pango_attr_letter_spacing_new(pangoUnits(run.tracking * scale)), start, end);
      }
      if (run.font.monospacedDigits) insert(attrs, pango_attr_font_features_new("tnum"), start, end);
      insert(attrs,
             pango_attr_foreground_new(channel(run.color.r), channel(run.color.g),
                                       channel(run.color.b)),
             start, end);
      // Pango reads an alpha of 0 as "unset"; the smallest real alpha is close enough.
      insert(attrs, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(run.color.a))),
             start, end);
    }
    start = end;
  }
  // A line breaks between words; a word wider than the line breaks without a hyphen.
  insert(attrs, pango_attr_insert_hyphens_new(FALSE), 0, text.size());
  pango_layout_set_attributes(layout.get(), attrs);
  pango_attr_list_unref(attrs);
  if (width) {
    pango_layout_set_width(layout.get(), pangoUnits(std::max(0.0, *width)));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout.get(), pangoAlignment(alignment));
  return layout;
}

struct Measure {
  int lines = 0;
  double width = 0;
  double height = 0;
};

Measure measure(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {pango_layout_get_line_count(layout), points(logical.width), points(logical.height)};
}

std::string fontKey(const Font& f);

/// Height of one line in the first run's font (cached per font).
double lineHeight(const std::vector<TextRunSpec>& runs) {
  TextRunSpec probe = runs.empty() ? TextRunSpec{} : runs.front();
  auto& cache = engine().lineHeights;
  const std::string key = fontKey(probe.font);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  probe.text = "X";
  const double h = measure(buildLayout({probe}, 1.0, std::nullopt, TextAlignment::leading).get()).height;
  cache.emplace(key, h);
  return h;
}

/// The runs cut at byte `cut`, trailing blanks removed, with "…" appended.
std::vector<TextRunSpec> cutWithEllipsis(const std::vector<TextRunSpec>& runs, std::size_t cut) {
  std::vector<TextRunSpec> out;
  std::size_t start = 0;
  for (const auto& run : runs) {
    if (start >= cut) break;
    TextRunSpec r = run;
    if (start + r.text.size() > cut) r.text.resize(cut - start);
    start += run.text.size();
    out.push_back(std::move(r));
  }
  while (!out.empty()) {
    auto& t = out.back().text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n')) t.pop_back();
    if (!t.empty() || out.size() == 1) break;
    out.pop_back();
  }
  if (out.empty()) {
    out.push_back(runs.empty() ? TextRunSpec{} : runs.front());
    out.back().text.clear();
  }
  out.back().text += kEllipsis;
  return out;
}

/// Byte offsets where the text may be cut (grapheme boundaries), from `from` on.
std::vector<std::size_t> cutPositions(PangoLayout* layout, std::size_t from) {
  const char* text = pango_layout_get_text(layout);
  gint count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
  std::vector<std::size_t> out;
  const char* p = text;
  for (gint i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(p - text);
    if (offset >= from && attrs[i].is_cursor_position) out.push_back(offset);
    if (*p == '\0') break;
    p = g_utf8_next_char(p);
  }
  return out;
}

std::vector<DecorationLine> decorations(PangoLayout* layout, const std::vector<TextRunSpec>& runs,
                                        double scale) {
  std::vector<DecorationLine> out;
  bool any = false;
  for (const auto& r : runs) any = any || r.underline || r.strikethrough;
  if (!any) return out;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    const double baseline = points(pango_layout_iter_get_baseline(it));
    const int lineStart = line->start_index;
    const int lineEnd = line->start_index + line->length;
    int start = 0;
    for (const auto& run : runs) {
      const int end = start + static_cast<int>(run.text.size());
      const int s = std::max(start, lineStart);
      const int e = std::min(end, lineEnd);
      if (s < e && (run.underline || run.strikethrough)) {
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(line, s, e, &ranges, &n);
        const double size = run.font.size * scale;
        for (int i = 0; i < n; ++i) {
          const double x0 = points(ranges[2 * i]);
          const double x1 = points(ranges[2 * i + 1]);
          const double thickness = std::max(0.5, size * 0.07);
          if (run.underline) out.push_back({x0, x1, baseline + size * 0.13, thickness, *run.underline});
          if (run.strikethrough) {
            out.push_back({x0, x1, baseline - size * 0.27, thickness, *run.strikethrough});
          }
        }
        g_free(ranges);
      }
      start = end;
    }
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  return out;
}

void appendBytes(std::string& key, const void* data, std::size_t n) {
  key.append(static_cast<const char*>(data), n);
}
void appendDouble(std::string& key, double v) { appendBytes(key, &v, sizeof v); }
void appendColor(std::string& key, const RGBA& c) {
  appendDouble(key, c.r);
  appendDouble(key, c.g);
  appendDouble(key, c.b);
  appendDouble(key, c.a);
}
void appendFont(std::string& key, const Font& f) {
  appendDouble(key, f.size);
  key += static_cast<char>(f.weight);
  key += static_cast<char>(f.design);
  key += f.monospacedDigits ? 'm' : 'p';
}

std::string fontKey(const Font& f) {
  std::string key;
  appendFont(key, f);
  return key;
}

std::string cacheKey(const TextSpec& request, const ProposedSize& p) {
  std::string key;
  for (const auto& r : request.runs) {
    key += r.text;
    key += '\0';
    appendFont(key, r.font);
    appendColor(key, r.color);
    appendDouble(key, r.tracking);
    key += r.underline ? 'u' : '-';
    if (r.underline) appendColor(key, *r.underline);
    key += r.strikethrough ? 's' : '-';
    if (r.strikethrough) appendColor(key, *r.strikethrough);
  }
  key += '|';
  const int limit = request.lineLimit.value_or(-1);
  appendBytes(key, &limit, sizeof limit);
  key += static_cast<char>(request.alignment);
  appendDouble(key, request.minimumScaleFactor);
  key += p.width ? 'w' : '-';
  if (p.width) appendDouble(key, *p.width);
  key += p.height ? 'h' : '-';
  if (p.height) appendDouble(key, *p.height);
  return key;
}

std::optional<RGBA> uniformColor(const std::vector<TextRunSpec>& runs) {
  if (runs.empty()) return std::nullopt;
  for (const auto& r : runs) {
    if (!(r.color == runs.front().color)) return std::nullopt;
    if (r.underline && !(*r.underline == r.color)) return std::nullopt;
    if (r.strikethrough && !(*r.strikethrough == r.color)) return std::nullopt;
  }
  return runs.front().color;
}

double smallestScale(const TextSpec& request) { return std::clamp(request.minimumScaleFactor, 0.05, 1.0); }

/// The most user-perceived characters `request` could ever show in `proposal`: every line
/// as full as the narrowest glyphs at the smallest scale allow. None when it has no bound.
std::optional<std::size_t> displayableClusters(const TextSpec& request, const ProposedSize& proposal) {
  if (request.runs.empty()) return std::nullopt;
  const double least = smallestScale(request);
  double em = INFINITY;
  double tracking = 0;
  for (const auto& run : request.runs) {
    em = std::min(em, std::max(1.0, run.font.size * least));
    tracking = std::min(tracking, run.tracking * least);
  }
  const double advance = em * kNarrowestAdvanceEm + tracking;
  if (!(advance > 0)) return std::nullopt;
  auto extent = [](const std::optional<double>& v) {
    return v && std::isfinite(*v) ? std::max(0.0, *v) : kLargestExtent;
  };
  double lines = std::floor(extent(proposal.height) / (em * kShortestLineEm)) + 1;
  if (request.lineLimit) lines = std::min(lines, static_cast<double>(std::max(1, *request.lineLimit)));
  const double perLine = std::ceil(extent(proposal.width) / advance) + 1;
  return static_cast<std::size_t>(std::min(lines * perLine, 1e9));
}

/// `request` cut after `clusters` user-perceived characters, with "…" after them; none
/// when it is not longer.
std::optional<TextSpec> cutBeforeShaping(const TextSpec& request, std::size_t clusters) {
  std::size_t bytes = 0;
  for (const auto& run : request.runs) bytes += run.text.size();
  if (bytes <= clusters) return std::nullopt;  // every character takes a byte at least
  TextSpec cut{{}, request.lineLimit, request.alignment, request.minimumScaleFactor};
  std::size_t left = clusters;
  bool shortened = false;
  for (const auto& run : request.runs) {
    if (left == 0) {
      shortened = !run.text.empty();
      if (shortened) break;
      continue;
    }
    foundation::GraphemePrefix prefix = foundation::graphemePrefix(run.text, left);
    left -= prefix.clusters;
    cut.runs.push_back(run);
    if (left == 0 && prefix.text.size() < run.text.size()) {
      cut.runs.back().text = std::move(prefix.text);
      shortened = true;
      break;
    }
  }
  if (!shortened) return std::nullopt;
  cut.runs.back().text += kEllipsis;
  return cut;
}

TextFit computeFit(const TextSpec& request, const ProposedSize& proposal) {
  std::optional<double> width = proposal.width;
  if (width && std::isinf(*width)) width.reset();
  if (width) width = std::max(0.0, *width);

  std::optional<int> lineLimit = request.lineLimit;
  if (lineLimit && *lineLimit < 1) lineLimit = 1;
  const double unitLine = lineHeight(request.runs);
  auto maxLinesAt = [&](double scale) -> std::optional<int> {
    std::optional<int> m = lineLimit;
    if (proposal.height && !std::isinf(*proposal.height) && unitLine > 0) {
      const int fromHeight =
          std::max(1, static_cast<int>(std::floor(*proposal.height / (unitLine * scale) + kEpsilon)));
      m = m ? std::min(*m, fromHeight) : fromHeight;
    }
    return m;
  };
  auto fitsMeasure = [&](const Measure& m, double scale) {
    const auto maxLines = maxLinesAt(scale);
    return (!maxLines || m.lines <= *maxLines) && (!width || m.width <= *width + kEpsilon);
  };
  auto fitsAt = [&](double scale) {
    return fitsMeasure(measure(buildLayout(request.runs, scale, width, TextAlignment::leading).get()),
                       scale);
  };

  TextFit fit;
  // Nothing fits in no width: only the ellipsis is left (stacks ask this when they
  // measure how far a text can shrink).
  if (width && *width <= 0) {
    std::vector<TextRunSpec> shown = cutWithEllipsis(request.runs, 0);
    LayoutPtr drawn = buildLayout(shown, 1, std::nullopt, request.alignment);
    fit.truncated = true;
    fit.displayed = joined(shown);
    fit.size = {0, measure(drawn.get()).height};
    fit.firstBaseline = points(pango_layout_get_baseline(drawn.get()));
    auto block = std::make_shared<TextBlock>();
    block->uniformColor = uniformColor(shown);
    block->layout = drawn.release();
    fit.block = std::move(block);
    return fit;
  }

  LayoutPtr whole = buildLayout(request.runs, 1, width, TextAlignment::leading);
  const Measure wholeMeasure = measure(whole.get());
  double scale = 1;
  bool truncate = false;
  if (!fitsMeasure(wholeMeasure, 1)) {
    whole.reset();
    const double least = smallestScale(request);
    if (least < 1 && fitsAt(least)) {
      double lo = least, hi = 1;
      for (int i = 0; i < 8; ++i) {
        const double mid = (lo + hi) / 2;
        (fitsAt(mid) ? lo : hi) = mid;
      }
      scale = lo;
    } else {
      scale = least;
      truncate = true;
    }
  }

  std::vector<TextRunSpec> shown = request.runs;
  if (truncate) {
    const int maxLines = maxLinesAt(scale).value_or(1);
    LayoutPtr full = buildLayout(request.runs, scale, width, TextAlignment::leading);
    const int kept = std::min(maxLines - 1, pango_layout_get_line_count(full.get()) - 1);
    const auto lineStart =
        static_cast<std::size_t>(pango_layout_get_line_readonly(full.get(), kept)->start_index);
    const auto cuts = cutPositions(full.get(), lineStart);
    auto fitsWithCut = [&](std::size_t cut) {
      const Measure m = measure(buildLayout(cutWithEllipsis(request.runs, cut), scale, width,
                                            TextAlignment::leading).get());
      return m.lines <= maxLines;
    };
    // The longest prefix that still fits with its ellipsis.
    std::size_t lo = 0, hi = cuts.size();
    while (lo + 1 < hi) {
      const std::size_t mid = (lo + hi) / 2;
      (fitsWithCut(cuts[mid]) ? lo : hi) = mid;
    }
    shown = cutWithEllipsis(request.runs, cuts.empty() ? lineStart : cuts[lo]);
  }

  const bool reused = whole != nullptr;
  LayoutPtr measured =
      reused ? std::move(whole) : buildLayout(shown, scale, width, TextAlignment::leading);
  const Measure natural = reused ? wholeMeasure : measure(measured.get());
  fit.scale = scale;
  fit.truncated = truncate;
  fit.lineCount = natural.lines;
  fit.displayed = joined(shown);
  fit.size = {width ? std::min(*width, natural.width) : natural.width, natural.height};

  // Leading lines draw the same at any layout width; other alignments need the layout
  // exactly as wide as the frame so the lines line up inside it.
  LayoutPtr drawn;
  if (request.alignment == TextAlignment::leading) {
    drawn = std::move(measured);
  } else {
    drawn = buildLayout(shown, scale, fit.size.width + kEpsilon, request.alignment);
    if (pango_layout_get_line_count(drawn.get()) != natural.lines) {
      drawn = buildLayout(shown, scale, width, request.alignment);
    }
  }
  fit.firstBaseline = points(pango_layout_get_baseline(drawn.get()));
  auto block = std::make_shared<TextBlock>();
  block->decorations = decorations(drawn.get(), shown, scale);
  block->uniformColor = uniformColor(shown);
  block->layout = drawn.release();
  fit.block = std::move(block);
  return fit;
}

int glyphCount(PangoLayout* layout) {
  int count = 0;
  for (GSList* r = pango_layout_get_line_readonly(layout, 0)->runs; r; r = r->next) {
    const auto* item = static_cast<PangoGlyphItem*>(r->data);
    for (int i = 0; i < item->glyphs->num_glyphs; ++i) {
      if (item->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return -1;
    }
    count += item->glyphs->num_glyphs;
  }
  return count;
}

LayoutPtr symbolLayout(const std::string& ligature, double size) {
  LayoutPtr layout(pango_layout_new(engine().context()));
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, kSymbolFamily);
  setSize(d, size);
  pango_layout_set_font_description(layout.get(), d);
  pango_font_description_free(d);
  pango_layout_set_text(layout.get(), ligature.data(), static_cast<int>(ligature.size()));
  return layout;
}

double emboldening(Font::Weight w, double size) {
  switch (w) {
    case Font::Weight::medium: return size * 0.02;
    case Font::Weight::semibold: return size * 0.04;
    case Font::Weight::bold: return size * 0.06;
    case Font::Weight::heavy: return size * 0.08;
    case Font::Weight::black: return size * 0.1;
    default: return 0;
  }
}

}  // namespace

TextBlock::~TextBlock() {
  if (layout) g_object_unref(layout);
}

TextFit fitText(const TextSpec& request, const ProposedSize& proposal) {
  // A pasted paragraph costs no more than what its lines can show.
  std::optional<TextSpec> cut;
  if (const auto clusters = displayableClusters(request, proposal)) cut = cutBeforeShaping(request, *clusters);
  const TextSpec& shaped = cut ? *cut : request;

  Engine& e = engine();
  std::string key = cacheKey(shaped, proposal);
  if (auto it = e.texts.find(key); it != e.texts.end()) return it->second;
  boundFontSizes();
  TextFit fit = computeFit(shaped, proposal);
  fit.truncated = fit.truncated || cut.has_value();
  // Bounded in bytes, not entries: long texts weigh what they cost.
  const std::size_t bytes =
      key.size() + fit.displayed.size() * (1 + kShapedBytesPerTextByte) + kFitOverheadBytes;
  if (e.textBytes + bytes > kTextCacheBudget) {
    e.texts.clear();
    e.textBytes = 0;
  }
  if (bytes <= kTextCacheBudget) {
    e.texts.emplace(std::move(key), fit);
    e.textBytes += bytes;
  }
  return fit;
}

std::size_t textCacheBytes() { return engine().textBytes; }

SymbolFit fitSymbol(const std::optional<std::string>& ligature, const Font& font, RGBA color) {
  auto& cache = engine().symbols;
  std::string key = ligature.value_or("\x01");
  key += '\0';
  appendFont(key, font);
  appendColor(key, color);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() > kCacheLimit) cache.clear();
  boundFontSizes();

  // The box is a line of text of the same font, so symbols sit on text baselines.
  TextRunSpec probe;
  probe.text = "X";
  probe.font = font;
  LayoutPtr line = buildLayout({probe}, 1.0, std::nullopt, TextAlignment::leading);
  const double side = measure(line.get()).height;

  SymbolFit fit;
  fit.size = {side, side};
  fit.baseline = points(pango_layout_get_baseline(line.get()));
  auto block = std::make_shared<TextBlock>();
  block->uniformColor = color;
  if (ligature) {
    LayoutPtr glyph = symbolLayout(*ligature, font.size * kSymbolGlyphScale);
    if (glyphCount(glyph.get()) == 1) {
      PangoRectangle ink;
      pango_layout_get_extents(glyph.get(), &ink, nullptr);
      block->dx = (side - points(ink.width)) / 2 - points(ink.x);
      block->dy = (side - points(ink.height)) / 2 - points(ink.y);
      block->emboldenWidth = emboldening(font.weight, font.size);
      block->layout = glyph.release();
      fit.glyphFound = true;
    }
  }
  block->missingGlyph = !fit.glyphFound;
  fit.block = std::move(block);
  cache.emplace(std::move(key), fit);
  return fit;
}

void clearTextCache() { engine().reset(); }

std::size_t fontSizesLoaded() { return engine().fontSizes.size(); }

bool ligatureResolves(const std::string& ligature) {
  return glyphCount(symbolLayout(ligature, 24).get()) == 1;
}

}  // namespace ui::layout
