// Where a tap on a paper or note opens it in the organiser.
//
//   ui::Link(velloquin::workItemURL(item), row);  // "velloquin://arbeit/p1"
#pragma once

#include <string>

#include "widgets/continue/work_item.hpp"

namespace velloquin::continue_ {

std::string workItemURL(const WorkItem& item);

}  // namespace velloquin::continue_
