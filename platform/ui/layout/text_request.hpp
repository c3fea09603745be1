// What a text asks to be shaped as: styled runs, a line limit, an alignment and how far
// its font may shrink.
//
//   ui::layout::TextRunSpec run{"Hausarbeit abgeben", ui::Font::system(13), black};
//   ui::layout::TextSpec request{{run}, /*lineLimit=*/2, ui::TextAlignment::leading, 0.8};
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font.hpp"

namespace ui::layout {

struct TextRunSpec {
  std::string text;
  Font font;
  /// The colour drawn (already mapped for the rendering mode).
  RGBA color;
  double tracking = 0;
  std::optional<RGBA> underline;
  std::optional<RGBA> strikethrough;
  friend bool operator==(const TextRunSpec&, const TextRunSpec&) = default;
};

struct TextSpec {
  std::vector<TextRunSpec> runs;
  std::optional<int> lineLimit;
  TextAlignment alignment = TextAlignment::leading;
  double minimumScaleFactor = 1;
};

/// The runs' texts one after another.
std::string joinedText(const std::vector<TextRunSpec>& runs);

}  // namespace ui::layout
