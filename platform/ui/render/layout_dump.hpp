// The layout dump: the laid-out widget as JSON, for tests, scripts and accessibility
// tools that check geometry without comparing pixels.
//
// One object per element, nested as drawn: "kind" (widget, stack, text, symbol, shape,
// link, button, group), "frame" {x, y, width, height} in points from the widget's
// top-left corner, "children", and where they apply: "text" (as displayed), "font"
// {size, weight, design, monospacedDigits}, "lines", "lineTexts" (for more than one line:
// the text of each drawn line, a hyphenated word's part ending in "-"), "baseline", "color" ("#RRGGBB" as
// specified, resolved for the scheme) with "colorOpacity" when not opaque, "gradient",
// "opacity" (the element's effective opacity when below 1), "accentable", "symbol" and
// "glyph", "shape" with its painting, "link", "intent" {type, parameters},
// "invalidatable", "clip", "rotation", "contentTransition". The root carries
// "widgetKind", "family", "date" (ISO 8601, UTC), "widgetURL", "colorScheme",
// "renderingMode" and "containerBackground".
//
//   nlohmann::json dump = ui::layoutDump(ui::layoutWidget(view, options), options);
#pragma once

#include <nlohmann/json.hpp>

#include "platform/ui/element.hpp"
#include "platform/ui/render/render_options.hpp"

namespace ui {

nlohmann::json layoutDump(const LaidOutWidget& widget, const RenderOptions& options);

/// One element (and its children) as in the dump.
nlohmann::json dumpElement(const Element& e, const RenderOptions& options);

}  // namespace ui
