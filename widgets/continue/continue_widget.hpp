// The Weiterarbeiten widget as the host sees it: kind "VelloquinWeiter", a static configuration, margins
// left to the widget itself; each entry of its provider is drawn by its widget view.
//
//   widgetkit::Widget widget = velloquin::ContinueWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin {

struct ContinueWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin
