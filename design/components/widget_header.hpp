// The row at the top of a widget section: an accent symbol and title, then whatever the
// section shows on the right (a count, an add link, a couple of pills). A title of one
// word shrinks a little before it is cut.
//
//   velloquin::WidgetHeader{.symbol = "checklist", .title = "ToDos",
//                           .trailing = velloquin::CountPill{.value = 7}};
#pragma once

#include <string>

#include "platform/ui/view.hpp"

namespace velloquin {

struct WidgetHeader {
  /// A symbol name of the view layer's table.
  std::string symbol;
  std::string title;
  /// Several views in a `ui::Group` become several children of the row.
  ui::View trailing = ui::View();

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
