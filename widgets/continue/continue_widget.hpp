// The Weiterarbeiten widget as the host sees it: kind "VelloquinWeiter", a static configuration, margins
// left to the widget itself; each entry of its provider is drawn by its widget view.
//
//   widgetkit::Widget widget = velloquin::continue_::ContinueWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin::continue_ {

struct ContinueWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin::continue_
