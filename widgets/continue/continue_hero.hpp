// The resume card of the Continue widget: the newest item's title, where it belongs and
// how long ago it changed, optionally where the user stopped, its progress and a
// "Weiter" button that opens it.
//
//   velloquin::continue_::ContinueHero{.item = entry.items.front(), .compact = false, .showWhere = true};
#pragma once

#include "platform/ui/ui.hpp"
#include "widgets/continue/work_item.hpp"

namespace velloquin::continue_ {

struct ContinueHero {
  WorkItem item;
  /// Small family: a larger title allowance, no progress text, no button.
  bool compact = false;
  /// Show the last heading.
  bool showWhere = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::continue_
