// Underlines and strikethroughs of a shaped text: a line for every stretch of a run on
// every text line, placed and as thick as the run's font size says.
//
//   block.decorations = decorationLines(shaped, shownRuns, scale);
#pragma once

#include <vector>

#include "platform/ui/layout/pango_shaping.hpp"
#include "platform/ui/layout/text_block.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

/// The decoration lines of `runs` shaped in `shaped` with their fonts scaled by `scale`.
std::vector<DecorationLine> decorationLines(const ShapedText& shaped, const std::vector<TextRunSpec>& runs,
                                           double scale);

}  // namespace ui::layout
