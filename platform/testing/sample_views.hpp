// Test helper: a widget-sized composition that uses every kind of view, for rendering
// tests and the benchmark: header with symbol and count pill, serif figure, wrapped and
// truncated texts with emoji, styled runs, a progress ring and bar, rows with tick
// circles, links and intent buttons, clipped to the widget over a paper background with
// a sheen.
#pragma once

#include "platform/ui/ui.hpp"

namespace ui::samples {

/// About 60 drawn elements at the medium family's size (364 x 170).
View mediumComposition();

}  // namespace ui::samples
