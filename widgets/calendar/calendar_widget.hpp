// The Kalender widget as the host sees it: kind "VelloquinKalender", configured by `CalendarConfigIntent`, margins
// left to the widget itself. Its own drawing is still to come; until then it shows a
// plain stand-in from its provider's entries.
//
//   widgetkit::Widget widget = velloquin::calendar::CalendarWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin::calendar {

struct CalendarWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin::calendar
