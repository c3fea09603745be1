// The names the extension program, its control tool and their folders go by; both
// programs adopt it first thing in `main`.
//
//   widgetkit::adoptHostIdentity(velloquin::velloquinIdentity());
#pragma once

#include "platform/widgetcenter/host_identity.hpp"

namespace velloquin {

inline widgetkit::HostIdentity velloquinIdentity() {
  return {"VelloquinWidgets", "Velloquin Widgets", "velloquin-widgets", "velloquin-widgets"};
}

}  // namespace velloquin
