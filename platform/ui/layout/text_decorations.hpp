// Underlines and strikethroughs of a shaped text: a line for every stretch of a run on
// every text line, placed and as thick as the run's font size says.
//
//   block.decorations = decorationLines(layout.get(), shownRuns, scale);
#pragma once

#include <vector>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/layout/text_block.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

/// The decoration lines of `runs` shaped in `layout` with their fonts scaled by `scale`.
std::vector<DecorationLine> decorationLines(PangoLayout* layout, const std::vector<TextRunSpec>& runs,
                                           double scale);

}  // namespace ui::layout
