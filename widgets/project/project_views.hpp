// The rules the Projects widget's faces share: the project's colour, its percentage,
// its title and the progress ring that shows the percentage. Private to the widget.
//
//   ui::View ring = percentRing(p, project, 58);
//   titleText(project).foregroundStyle(projectColor(p, project));
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::project {

/// The project's own colour in full colour (the accent when it has none readable); the
/// platform's primary in the tinted modes. It tints only the project icon.
ui::Color projectColor(const Palette& p, const ProjectItem& project);

/// The progress as a whole percentage, halves away from zero; none without a fraction
/// or when the value is beyond what a count can hold.
std::optional<std::int64_t> percentage(const ProjectItem& project);

/// The project's title, or "Projekt" when it has none.
ui::Text titleText(const ProjectItem& project);

/// The progress ring with the percentage (or "–") in its middle.
ui::View percentRing(const Palette& p, const ProjectItem& project, double side);

}  // namespace velloquin::project
