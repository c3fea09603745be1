// Measuring and shaping text with Pango.
//
// A text is a list of styled runs. Given a proposal it wraps at word boundaries up to
// its line limit (and the lines the proposed height holds); when it still does not fit,
// a minimum scale factor below 1 shrinks the font first (searching the largest size that
// fits), then the last line is cut at the tail with "…". A text never grows beyond its
// natural width; an unspecified width means one line per paragraph at natural width.
//
// A text longer than its lines could ever show is cut (whole user-perceived characters,
// "…" after them) before it is shaped, so its length costs nothing beyond that.
//
// Results are cached per thread by the full description and proposal, up to
// `kTextCacheBudget` bytes (texts and their shaped glyphs, estimated).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/layout/proposal.hpp"

typedef struct _PangoLayout PangoLayout;

namespace ui::layout {

struct TextRunSpec {
  std::string text;
  Font font;
  /// The colour drawn (already mapped for the rendering mode).
  RGBA color;
  double tracking = 0;
  std::optional<RGBA> underline;
  std::optional<RGBA> strikethrough;
};

struct TextSpec {
  std::vector<TextRunSpec> runs;
  std::optional<int> lineLimit;
  TextAlignment alignment = TextAlignment::leading;
  double minimumScaleFactor = 1;
};

/// A decoration line in the text's own coordinates.
struct DecorationLine {
  double x0, x1, y, thickness;
  RGBA color;
};

/// A shaped text ready to draw at the top-left of its frame.
struct TextBlock {
  TextBlock() = default;
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;
  ~TextBlock();

  PangoLayout* layout = nullptr;
  std::vector<DecorationLine> decorations;
  /// Set when every run has the same colour.
  std::optional<RGBA> uniformColor;
  /// Set for a symbol whose glyph is missing: draw an empty box of the frame's size.
  bool missingGlyph = false;
  /// Offset of the layout inside the frame (symbols centre their glyph).
  double dx = 0, dy = 0;
  /// Extra outline width that makes the single-weight symbol font look heavier.
  double emboldenWidth = 0;
};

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
/// What this thread's cached texts weigh, estimated as the budget counts them.
std::size_t textCacheBytes();

/// A symbol glyph: a box as high as a line of text in `font`, the icon centred in it.
struct SymbolFit {
  Size size;
  double baseline = 0;
  bool glyphFound = false;
  std::shared_ptr<const TextBlock> block;
};

/// `ligature` none: unknown symbol (an empty box of the same size).
SymbolFit fitSymbol(const std::optional<std::string>& ligature, const Font& font, RGBA color);

/// Forgets this thread's measured texts and symbols (they are rebuilt on demand) and the
/// fonts loaded for them.
void clearTextCache();
// Pango's font map keeps what it loaded for every font size it was asked for (fonts,
// their glyph caches, matched patterns; about 25 KB a size) until the map itself goes;
// shrinking texts ask for a new size at every step. Past this many sizes the map starts
// afresh, with the cached texts.
inline constexpr std::size_t kFontSizeLimit = 512;
/// How many font sizes this thread's font map holds loaded; bounded, however many sizes
/// the texts ask for.
std::size_t fontSizesLoaded();

/// Whether the symbol font turns `ligature` into one glyph.
bool ligatureResolves(const std::string& ligature);

}  // namespace ui::layout
