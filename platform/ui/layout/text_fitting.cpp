#include "platform/ui/layout/text_fitting.hpp"

#include <algorithm>
#include <cmath>

namespace ui::layout {

namespace {

// Slack for comparing lengths that went through Pango units.
constexpr double kEpsilon = 0.01;
// Steps of the search for the largest scale that fits: the range halves at each.
constexpr int kScaleSearchSteps = 8;

}  // namespace

std::string joinedText(const std::vector<TextRunSpec>& runs) {
  std::string s;
  for (const auto& r : runs) s += r.text;
  return s;
}

double smallestScale(const TextSpec& request) { return std::clamp(request.minimumScaleFactor, 0.05, 1.0); }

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

TextFitPlan planTextFit(const TextSpec& request, const ProposedSize& proposal, TextMeasurer& measurer) {
  std::optional<double> width = proposal.width;
  if (width && std::isinf(*width)) width.reset();
  if (width) width = std::max(0.0, *width);

  std::optional<int> lineLimit = request.lineLimit;
  if (lineLimit && *lineLimit < 1) lineLimit = 1;
  const double unitLine = measurer.lineHeight(request.runs);
  auto maxLinesAt = [&](double scale) -> std::optional<int> {
    std::optional<int> m = lineLimit;
    if (proposal.height && !std::isinf(*proposal.height) && unitLine > 0) {
      const int fromHeight =
          std::max(1, static_cast<int>(std::floor(*proposal.height / (unitLine * scale) + kEpsilon)));
      m = m ? std::min(*m, fromHeight) : fromHeight;
    }
    return m;
  };
  auto fitsAt = [&](double scale, bool wholeWords) {
    const TextExtent m = measurer.measure(request.runs, scale, width);
    const auto maxLines = maxLinesAt(scale);
    return (!maxLines || m.lines <= *maxLines) && (!width || m.width <= *width + kEpsilon) &&
           !(wholeWords && m.breaksInsideWord);
  };
  // The largest scale from `least` to 1 that fits, when `least` does.
  auto largestFitting = [&](double least, bool wholeWords) -> std::optional<double> {
    if (!fitsAt(least, wholeWords)) return std::nullopt;
    double lo = least, hi = 1;
    for (int i = 0; i < kScaleSearchSteps; ++i) {
      const double mid = (lo + hi) / 2;
      (fitsAt(mid, wholeWords) ? lo : hi) = mid;
    }
    return lo;
  };

  TextFitPlan plan;
  plan.width = width;
  // Nothing fits in no width: only the ellipsis is left (stacks ask this when they
  // measure how far a text can shrink).
  if (width && *width <= 0) {
    plan.shown = cutWithEllipsis(request.runs, 0);
    plan.truncated = true;
    return plan;
  }

  plan.shown = request.runs;
  const double least = smallestScale(request);
  // A text that may shrink keeps its words whole as long as shrinking can.
  if (fitsAt(1, true)) return plan;
  if (least < 1) {
    if (const auto scale = largestFitting(least, true)) {
      plan.scale = *scale;
      return plan;
    }
  }
  if (fitsAt(1, false)) return plan;
  if (least < 1) {
    if (const auto scale = largestFitting(least, false)) {
      plan.scale = *scale;
      return plan;
    }
  }

  plan.scale = least;
  plan.truncated = true;
  const int maxLines = maxLinesAt(least).value_or(1);
  const LineCuts last = measurer.cutsOnLine(request.runs, least, width, maxLines - 1);
  auto fitsWithCut = [&](std::size_t cut) {
    return measurer.measure(cutWithEllipsis(request.runs, cut), least, width).lines <= maxLines;
  };
  // The longest prefix that still fits with its ellipsis.
  std::size_t lo = 0, hi = last.cuts.size();
  while (lo + 1 < hi) {
    const std::size_t mid = (lo + hi) / 2;
    (fitsWithCut(last.cuts[mid]) ? lo : hi) = mid;
  }
  plan.shown = cutWithEllipsis(request.runs, last.cuts.empty() ? last.lineStart : last.cuts[lo]);
  return plan;
}

}  // namespace ui::layout
