// Measuring and shaping text with Pango: texts fitted to a proposal, cached.
//
// A text is a list of styled runs. Given a proposal it wraps, shrinks and cuts as the
// fitting search finds (text_fitting.hpp). A text never grows beyond its natural width;
// an unspecified width means one line per paragraph at natural width.
//
// A text longer than its lines could ever show is cut (whole user-perceived characters,
// "…" after them) before it is shaped, so its length costs nothing beyond that.
//
// Results are cached per thread by the full description and proposal, up to
// `kTextCacheBudget` bytes (texts and their shaped glyphs, estimated).
//
//   TextFit fit = fitText(request, {120.0, std::nullopt});
//   place(fit.size, fit.firstBaseline);
//   draw(*fit.block);
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/layout/proposal.hpp"
#include "platform/ui/layout/text_block.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

struct TextFit {
  Size size;
  double scale = 1;
  int lineCount = 1;
  std::string displayed;
  double firstBaseline = 0;
  bool truncated = false;
  std::shared_ptr<const TextBlock> block;
};

TextFit fitText(const TextSpec& request, const ProposedSize& proposal);

inline constexpr std::size_t kTextCacheBudget = std::size_t{48} << 20;

/// Forgets this thread's measured texts and symbols (they are rebuilt on demand) and the
/// fonts loaded for them.
void clearTextCache();
// Pango's font map keeps what it loaded for every font size it was asked for (fonts,
// their glyph caches, matched patterns; about 25 KB a size) until the map itself goes;
// shrinking texts ask for a new size at every step. Past this many sizes the map starts
// afresh, with the cached texts.
inline constexpr std::size_t kFontSizeLimit = 512;

}  // namespace ui::layout
