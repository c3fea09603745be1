// The Projects widget's medium face: one project with its progress ring and next steps.
//
//   ui::View medium = ProjectMedium{.p = p, .project = *entry.selected, .entry = entry};
#pragma once

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/ui/view.hpp"
#include "widgets/project/project_entry.hpp"

namespace velloquin::project {

struct ProjectMedium {
  Palette p;
  ProjectItem project;
  ProjectEntry entry;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::project
