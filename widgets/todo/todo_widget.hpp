// The ToDos widget as the host sees it: kind "VelloquinToDos", configured by `TodoConfigIntent`, margins
// left to the widget itself. Its own drawing is still to come; until then it shows a
// plain stand-in from its provider's entries.
//
//   widgetkit::Widget widget = velloquin::TodoWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin {

struct TodoWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin
