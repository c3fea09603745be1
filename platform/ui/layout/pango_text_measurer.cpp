/*
 * Measures texts for the fitting search by shaping them through this thread's shaping context. Its
 * thread-local caches drop their entries whenever that context's generation changes, because what
 * they hold came from the old font map. `measure` caches extents by runs, scale and width under a
 * byte budget, and keeps the layout it last shaped so that a following `layout` call with equal
 * arguments takes it over instead of shaping again. `cutsOnLine` shapes afresh and lists where the
 * text may be cut from one line's start on, as offsets in the text as written.
 */
#include "platform/ui/layout/pango_text_measurer.hpp"

#include <pango/pango.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/layout/pango_shaping.hpp"
#include "platform/ui/layout/text_cache_key.hpp"

namespace ui::layout {

namespace {

// Line heights by font key, valid only in the generation they were measured in.
struct LineHeights {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, double> byFont;
};

// A shrinking text is searched again for every proposal its stacks make, mostly at the
// same widths and scales; its extents are kept up to this many bytes of keys.
constexpr std::size_t kExtentBudget = std::size_t{4} << 20;

// Extents by key, with `bytes` summing the key sizes held, for the budget `measure` keeps.
struct Extents {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, TextExtent> byText;
  std::size_t bytes = 0;
};

Extents& extents() {
  thread_local Extents cache;
  if (cache.generation != shapingContext().generation()) {
    cache.byText.clear();
    cache.bytes = 0;
    cache.generation = shapingContext().generation();
  }
  return cache;
}

// Scale and width go in as raw bytes, so two widths share a key only when their bit patterns
// match; the 'w' or '-' marker keeps a missing width apart from any given one.
std::string extentKey(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width) {
  std::string key = runsKey(runs);
  key.append(reinterpret_cast<const char*>(&scale), sizeof scale);
  key += width ? 'w' : '-';
  if (width) key.append(reinterpret_cast<const char*>(&*width), sizeof *width);
  return key;
}

/// Byte offsets in the text as written where it may be cut (grapheme boundaries), from
/// `from` (in the shaped text) on.
std::vector<std::size_t> cutPositions(const ShapedText& shaped, std::size_t from) {
  PangoLayout* layout = shaped.layout.get();
  const char* text = pango_layout_get_text(layout);
  gint count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
  std::vector<std::size_t> out;
  const char* p = text;
  for (gint i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(p - text);
    // Several shaped offsets map to one written offset when soft hyphens were inserted there, so
    // only a change from the last pushed offset is kept.
    if (offset >= from && attrs[i].is_cursor_position) {
      const std::size_t written = shaped.softHyphens.source(offset);
      if (out.empty() || out.back() != written) out.push_back(written);
    }
    // Stops at the terminating byte, where the final log attribute stands, instead of stepping
    // past the text.
    if (*p == '\0') break;
    p = g_utf8_next_char(p);
  }
  return out;
}

}  // namespace

double PangoTextMeasurer::lineHeight(const std::vector<TextRunSpec>& runs) {
  thread_local LineHeights cache;
  if (cache.generation != shapingContext().generation()) {
    cache.byFont.clear();
    cache.generation = shapingContext().generation();
  }
  // Only the first run's font counts; with no runs the probe keeps a default font.
  TextRunSpec probe;
  if (!runs.empty()) probe.font = runs.front().font;
  const std::string key = fontKey(probe.font);
  if (auto it = cache.byFont.find(key); it != cache.byFont.end()) return it->second;
  probe.text.push_back('X');  // not `= "X"`: g++ 12 warns wrongly of overlapping copies there
  const double h = extentOf(shapeRuns({probe}, 1.0, std::nullopt, TextAlignment::leading).layout.get()).height;
  cache.byFont.emplace(key, h);
  return h;
}

TextExtent PangoTextMeasurer::measure(const std::vector<TextRunSpec>& runs, double scale,
                                      std::optional<double> width) {
  std::string key = extentKey(runs, scale, width);
  Extents& cache = extents();
  // A hit returns without shaping and leaves `last_` as it was.
  if (auto it = cache.byText.find(key); it != cache.byText.end()) return it->second;
  ShapedText shaped = shapeRuns(runs, scale, width, TextAlignment::leading);
  const TextExtent extent = extentOf(shaped);
  last_ = Measured{runs, scale, width, std::move(shaped)};
  // Past the budget the whole cache is dropped at once, not single entries.
  if (cache.bytes + key.size() > kExtentBudget) {
    cache.byText.clear();
    cache.bytes = 0;
  }
  cache.bytes += key.size();
  cache.byText.emplace(std::move(key), extent);
  return extent;
}

LineCuts PangoTextMeasurer::cutsOnLine(const std::vector<TextRunSpec>& runs, double scale,
                                       std::optional<double> width, int line) {
  const ShapedText full = shapeRuns(runs, scale, width, TextAlignment::leading);
  // Clamps `line` to the lines there are: with 3 lines, 5 gives 2 and -1 gives 0.
  const int kept = std::max(0, std::min(line, pango_layout_get_line_count(full.layout.get()) - 1));
  const auto start = static_cast<std::size_t>(pango_layout_get_line_readonly(full.layout.get(), kept)->start_index);
  LineCuts cuts;
  cuts.lineStart = full.softHyphens.source(start);
  cuts.cuts = cutPositions(full, start);
  return cuts;
}

ShapedText PangoTextMeasurer::layout(const std::vector<TextRunSpec>& runs, double scale,
                                     std::optional<double> width) {
  // The kept layout is moved out and `last_` reset, so a second equal call shapes anew.
  if (last_ && last_->scale == scale && last_->width == width && last_->runs == runs) {
    ShapedText kept = std::move(last_->shaped);
    last_.reset();
    return kept;
  }
  return shapeRuns(runs, scale, width, TextAlignment::leading);
}

}  // namespace ui::layout
