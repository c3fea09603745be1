// The Projects widget's list of projects, one row each, when no single project is chosen.
//
//   ui::View list = ProjectList{.p = p, .projects = entry.list, .now = entry.date};
#pragma once

#include <cstddef>
#include <vector>

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::project {

struct ProjectList {
  Palette p;
  std::vector<ProjectItem> projects;
  foundation::Date now;
  std::size_t limit = 3;

  ui::View body() const;
  operator ui::View() const { return body(); }
  ui::View row(const ProjectItem& project) const;
};

}  // namespace velloquin::project
