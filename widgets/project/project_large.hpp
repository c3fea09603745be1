// The Projects widget's large face: one project in full, with its figures as tiles and
// its next steps.
//
//   ui::View large = ProjectLarge{.p = p, .project = *entry.selected, .entry = entry};
#pragma once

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
};

}  // namespace velloquin::project
