// The lines a shaped text is drawn in, as a reader sees them: where each starts and ends
// in the text displayed, and whether it ends with the hyphen of a hyphenated word.
//
//   for (const DrawnLine& line : drawnLines(*element.textBlock))
//     std::cout << drawnLineText(element.text, line) << '\n';   // "Rechtsschutz-", …
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/layout/text_block.hpp"

namespace ui::layout {

struct DrawnLine {
  /// Byte offsets in the text displayed.
  std::size_t start = 0, end = 0;
  /// The line breaks inside a word and shows a hyphen there.
  bool hyphenated = false;
};

/// The lines of `block`, in order; none for a symbol or a missing glyph.
std::vector<DrawnLine> drawnLines(const TextBlock& block);

/// What `line` of `displayed` shows: its text without the blanks it ends with, and "-"
/// after a hyphenated word.
std::string drawnLineText(const std::string& displayed, const DrawnLine& line);

}  // namespace ui::layout
