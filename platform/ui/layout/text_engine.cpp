#include "platform/ui/layout/text_engine.hpp"

#include <algorithm>

#include "platform/ui/layout/overlong_text.hpp"
#include "platform/ui/layout/pango_shaping.hpp"
#include "platform/ui/layout/pango_text_measurer.hpp"
#include "platform/ui/layout/text_cache.hpp"
#include "platform/ui/layout/text_cache_key.hpp"
#include "platform/ui/layout/text_decorations.hpp"
#include "platform/ui/layout/text_fitting.hpp"

namespace ui::layout {

namespace {

// Pango keeps glyphs, clusters and break attributes for every byte of a shaped text;
// about this many bytes each, measured with glibc's allocator.
constexpr std::size_t kShapedBytesPerTextByte = 48;
// A cached fit's own size besides its texts: the map node, the layout, its lines.
constexpr std::size_t kFitOverheadBytes = 1024;
// Slack for comparing lengths that went through Pango units.
constexpr double kEpsilon = 0.01;

std::optional<RGBA> uniformColor(const std::vector<TextRunSpec>& runs) {
  if (runs.empty()) return std::nullopt;
  for (const auto& r : runs) {
    if (!(r.color == runs.front().color)) return std::nullopt;
    if (r.underline && !(*r.underline == r.color)) return std::nullopt;
    if (r.strikethrough && !(*r.strikethrough == r.color)) return std::nullopt;
  }
  return runs.front().color;
}

/// Whether the lines of `layout` run in both directions.
bool mixesDirections(PangoLayout* layout) {
  bool leftToRight = false, rightToLeft = false;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    (line->resolved_dir == PANGO_DIRECTION_RTL ? rightToLeft : leftToRight) = true;
  }
  return leftToRight && rightToLeft;
}

/// Only "…", in no width.
TextFit fitNothing(const TextFitPlan& plan, TextAlignment alignment) {
  ShapedText drawn = shapeRuns(plan.shown, 1, std::nullopt, alignment);
  TextFit fit;
  fit.truncated = true;
  fit.displayed = joinedText(plan.shown);
  fit.size = {0, extentOf(drawn.layout.get()).height};
  fit.firstBaseline = points(pango_layout_get_baseline(drawn.layout.get()));
  auto block = std::make_shared<TextBlock>();
  block->uniformColor = uniformColor(plan.shown);
  block->layout = std::move(drawn.layout);
  fit.block = std::move(block);
  return fit;
}

TextFit computeFit(const TextSpec& request, const ProposedSize& proposal) {
  PangoTextMeasurer measurer;
  const TextFitPlan plan = planTextFit(request, proposal, measurer);
  const std::optional<double> width = plan.width;
  if (width && *width <= 0) return fitNothing(plan, request.alignment);

  ShapedText measured = measurer.layout(plan.shown, plan.scale, width);
  const TextExtent natural = extentOf(measured.layout.get());
  TextFit fit;
  fit.scale = plan.scale;
  fit.truncated = plan.truncated;
  fit.lineCount = natural.lines;
  fit.displayed = joinedText(plan.shown);
  fit.size = {width ? std::min(*width, natural.width) : natural.width, natural.height};

  // Leading lines draw the same at any layout width; other alignments, and paragraphs
  // of both directions (each aligned by its own), need the layout exactly as wide as the
  // frame so the lines line up inside it.
  ShapedText drawn;
  if (request.alignment == TextAlignment::leading && !mixesDirections(measured.layout.get())) {
    drawn = std::move(measured);
  } else {
    drawn = shapeRuns(plan.shown, plan.scale, fit.size.width + kEpsilon, request.alignment);
    if (pango_layout_get_line_count(drawn.layout.get()) != natural.lines) {
      drawn = shapeRuns(plan.shown, plan.scale, width, request.alignment);
    }
  }
  fit.firstBaseline = points(pango_layout_get_baseline(drawn.layout.get()));
  auto block = std::make_shared<TextBlock>();
  block->decorations = decorationLines(drawn, plan.shown, plan.scale);
  block->uniformColor = uniformColor(plan.shown);
  block->layout = std::move(drawn.layout);
  block->softHyphens = std::move(drawn.softHyphens);
  fit.block = std::move(block);
  return fit;
}

}  // namespace

TextFit fitText(const TextSpec& request, const ProposedSize& proposal) {
  // A pasted paragraph costs no more than what its lines can show.
  const std::optional<TextSpec> cut = cutOverlongText(request, proposal);
  const TextSpec& shaped = cut ? *cut : request;

  std::string key = textCacheKey(shaped, proposal);
  if (auto it = textCache().texts.find(key); it != textCache().texts.end()) return it->second;
  boundFontSizes();
  TextFit fit = computeFit(shaped, proposal);
  fit.truncated = fit.truncated || cut.has_value();
  // Bounded in bytes, not entries: long texts weigh what they cost.
  const std::size_t bytes =
      key.size() + fit.displayed.size() * (1 + kShapedBytesPerTextByte) + kFitOverheadBytes;
  TextCache& cache = textCache();
  if (cache.bytes + bytes > kTextCacheBudget) cache.clear();
  if (bytes <= kTextCacheBudget) {
    cache.texts.emplace(std::move(key), fit);
    cache.bytes += bytes;
  }
  return fit;
}

void clearTextCache() { shapingContext().restart(); }

}  // namespace ui::layout
