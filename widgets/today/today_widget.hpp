// The Mein Tag widget as the host sees it: kind "VelloquinHeute", a static configuration, margins
// left to the widget itself. Its own drawing is still to come; until then it shows a
// plain stand-in from its provider's entries.
//
//   widgetkit::Widget widget = velloquin::today::TodayWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin::today {

struct TodayWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin::today
