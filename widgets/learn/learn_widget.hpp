// The Lernkarten widget as the host sees it: kind "VelloquinLernen", configured by `LearnConfigIntent`, margins
// left to the widget itself. Its own drawing is still to come; until then it shows a
// plain stand-in from its provider's entries.
//
//   widgetkit::Widget widget = velloquin::LearnWidget{}.body();
#pragma once

#include "platform/widgetkit/widget.hpp"

namespace velloquin {

struct LearnWidget {
  widgetkit::Widget body() const;
};

}  // namespace velloquin
