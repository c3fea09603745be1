#include "platform/ui/layout/overlong_text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/graphemes.hpp"
#include "platform/ui/layout/text_fitting.hpp"

namespace ui::layout {

namespace {

// Nothing is shaped beyond what the lines could show if every user-perceived character
// were as narrow as this many ems at the smallest scale (hair spaces are narrower, but
// a text of them shows nothing worth keeping).
constexpr double kNarrowestAdvanceEm = 0.1;
// A line is never less high than its font's em.
constexpr double kShortestLineEm = 1.0;
// Stands in for a width or height not proposed: larger than any widget.
constexpr double kLargestExtent = 2048;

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

}  // namespace

std::optional<TextSpec> cutOverlongText(const TextSpec& request, const ProposedSize& proposal) {
  const auto clusters = displayableClusters(request, proposal);
  if (!clusters) return std::nullopt;
  return cutBeforeShaping(request, *clusters);
}

}  // namespace ui::layout
