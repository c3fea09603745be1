// The Weiterarbeiten widget as the host sees it: kind "VelloquinWeiter", a static configuration, margins
// left to the widget itself. Its own drawing is still to come; until then it shows a
// plain stand-in from its provider's entries.
//
//   widgetkit::Widget widget = velloquin::ContinueWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin {

struct ContinueWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin
