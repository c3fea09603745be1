// The Projekte widget as the host sees it: kind "VelloquinProjekte", configured by `ProjectConfigIntent`, margins
// left to the widget itself.
//
//   widgetkit::Widget widget = velloquin::project::ProjectWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin::project {

struct ProjectWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin::project
