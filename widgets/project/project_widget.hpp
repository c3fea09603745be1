// The Projekte widget as the host sees it: kind "VelloquinProjekte", configured by `ProjectConfigIntent`, margins
// left to the widget itself. Its own drawing is still to come; until then it shows a
// plain stand-in from its provider's entries.
//
//   widgetkit::Widget widget = velloquin::ProjectWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin {

struct ProjectWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin
