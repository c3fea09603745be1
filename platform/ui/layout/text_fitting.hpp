// The fitting search: how a text fits a proposal, found by measuring alone.
//
// The text wraps at word boundaries up to its line limit (and the lines the proposed
// height holds); when it still does not fit, a minimum scale factor below 1 shrinks the
// font first (searching the largest size that fits), then the last line is cut at the
// tail with "…" (the longest prefix that fits with it). In no width at all only "…" is
// left. A text that may shrink shrinks to keep its longest word whole before it lets a
// word break inside (hyphenated, see pango_shaping.hpp).
//
//   PangoTextMeasurer measurer;
//   TextFitPlan plan = planTextFit(request, {120.0, std::nullopt}, measurer);
//   shape(plan.shown, plan.scale, plan.width);
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/ui/layout/proposal.hpp"
#include "platform/ui/layout/text_measurer.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

struct TextFitPlan {
  /// The runs to show: the request's, or cut with "…" after them.
  std::vector<TextRunSpec> shown;
  double scale = 1;
  bool truncated = false;
  /// The width the lines wrap in (never negative); none: one line per paragraph. At 0
  /// nothing but "…" is shown.
  std::optional<double> width;
};

TextFitPlan planTextFit(const TextSpec& request, const ProposedSize& proposal, TextMeasurer& measurer);

/// The smallest scale the request's fonts may shrink to.
double smallestScale(const TextSpec& request);

/// The runs cut at byte `cut`, trailing blanks removed, with "…" appended.
std::vector<TextRunSpec> cutWithEllipsis(const std::vector<TextRunSpec>& runs, std::size_t cut);

inline constexpr const char* kEllipsis = "\u2026";

}  // namespace ui::layout
