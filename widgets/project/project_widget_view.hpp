// The Projects widget's view of one entry: one project (its progress ring, deadline or
// session, counts and next steps, growing with the family) or the overview of all
// projects. Next steps tick off in place; every other tap opens the project shown, or
// the project list.
//
//   ui::View view = velloquin::project::ProjectWidgetView(ProjectEntry::make(data, config, family, now));
//   ui::LaidOutWidget w = ui::layoutWidget(view, options);   // family from the options
#pragma once

#include <string>

#include "design/palette.hpp"
#include "platform/ui/view.hpp"
#include "platform/ui/widget_family.hpp"
#include "widgets/project/project_entry.hpp"

namespace velloquin::project {

class ProjectWidgetView {
 public:
  explicit ProjectWidgetView(ProjectEntry entry) : entry_(std::move(entry)) {}

  /// The view for the family of the environment it is laid out in.
  ui::View body() const;
  operator ui::View() const { return body(); }

 private:
  ui::View content(const Palette& p, ui::WidgetFamily family) const;

  ProjectEntry entry_;
};

}  // namespace velloquin::project
