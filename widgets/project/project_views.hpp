// The building blocks of the Projects widget's view, and the rules they share: the
// project's colour, its percentage and its title. Private to the widget.
//
//   ui::View small = ProjectSmall{.p = p, .project = *entry.selected, .now = entry.date};
//   ui::View tile = StatTile{.p = p, .value = "62 %", .label = "geschrieben"};
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/view.hpp"
#include "widgets/project/project_entry.hpp"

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

struct ProjectSmall {
  Palette p;
  ProjectItem project;
  foundation::Date now;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

struct ProjectMedium {
  Palette p;
  ProjectItem project;
  ProjectEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

struct ProjectLarge {
  Palette p;
  ProjectItem project;
  ProjectEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

struct ProjectList {
  Palette p;
  std::vector<ProjectItem> projects;
  foundation::Date now;
  std::size_t limit = 3;

  ui::View body() const;
  operator ui::View() const { return body(); }
  ui::View row(const ProjectItem& project) const;
};

struct NextSteps {
  Palette p;
  ProjectItem project;
  ProjectEntry entry;
  std::size_t limit = 3;

  ui::View body() const;
  operator ui::View() const { return body(); }
  /// The tasks behind the first `limit` briefs: the snapshot's task with the brief's id
  /// (ticks applied), else an open task made from the brief alone.
  std::vector<TaskItem> tasks() const;
};

struct StatTile {
  Palette p;
  std::string value;
  std::string label;
  std::optional<ui::Color> tint = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::project
