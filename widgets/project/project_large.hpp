// The Projects widget's large face: one project in full, with its figures as tiles and
// its next steps.
//
//   ui::View large = ProjectLarge{.p = p, .project = *entry.selected, .entry = entry};
#pragma once

#include <optional>

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/ui/view.hpp"
#include "widgets/project/project_entry.hpp"

namespace velloquin::project {

struct ProjectLarge {
  Palette p;
  ProjectItem project;
  ProjectEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }

  /// The project's icon, title and kind.
  ui::View titleRow() const;
  /// Progress, open and overdue tasks and the days until the deadline, as tiles.
  ui::View figureTiles(std::optional<int> daysToDue) const;
  /// The progress bar with its caption and the deadline; empty without a caption.
  ui::View progressBlock(std::optional<int> daysToDue) const;
  /// The next session, highlighted; empty without one.
  ui::View sessionBox() const;
};

}  // namespace velloquin::project
