// The ToDos widget as the host sees it: kind "VelloquinToDos", configured by `TodoConfigIntent`, margins
// left to the widget itself.
//
//   widgetkit::Widget widget = velloquin::todo::TodoWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin::todo {

struct TodoWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin::todo
