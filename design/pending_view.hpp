// What a widget draws until its own views are built: its name, a plain note that the
// view is still to come, and the time of the entry it was given, so the picture stays
// honest about being a stand-in while its timeline still moves on.
//
//   ui::View view = velloquin::PendingWidgetView("Mein Tag", entry.date);
#pragma once

#include <string>

#include "platform/foundation/date.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

ui::View PendingWidgetView(const std::string& displayName, foundation::Date entryDate);

}  // namespace velloquin
