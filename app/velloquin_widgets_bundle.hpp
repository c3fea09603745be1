// The extension's widget bundle: the six widgets in their fixed order, as the host
// lists them and the gallery shows them.
//
//   widgetkit::WidgetBundle bundle = velloquin::VelloquinWidgetsBundle{}.body();
//   bundle.widgets().front().kind();   // "VelloquinHeute"
#pragma once

#include "platform/widgetkit/widget_bundle.hpp"

namespace velloquin {

struct VelloquinWidgetsBundle {
  widgetkit::WidgetBundle body() const;
};

}  // namespace velloquin
