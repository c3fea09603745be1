// A project's next steps as task rows that can be ticked off in place.
//
//   ui::View steps = NextSteps{.p = p, .project = project, .entry = entry, .limit = 2};
#pragma once

#include <cstddef>
#include <vector>

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/ui/view.hpp"
#include "widgets/project/project_entry.hpp"

namespace velloquin::project {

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

}  // namespace velloquin::project
