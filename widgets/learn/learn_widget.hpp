// The Lernkarten widget as the host sees it: kind "VelloquinLernen", configured by `LearnConfigIntent`, margins
// left to the widget itself; each entry of its provider is drawn by its widget view.
//
//   widgetkit::Widget widget = velloquin::learn::LearnWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin::learn {

struct LearnWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin::learn
