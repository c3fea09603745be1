// The Projects widget's small face: one project with its progress ring, its title and
// its deadline (or its open tasks) as a figure.
//
//   ui::View small = ProjectSmall{.p = p, .project = *entry.selected, .now = entry.date};
#pragma once

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::project {

struct ProjectSmall {
  Palette p;
  ProjectItem project;
  foundation::Date now;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::project
