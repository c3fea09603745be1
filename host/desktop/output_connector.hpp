// The connector name of an output ("HDMI-A-1", "DP-2"), which stays the same while
// outputs come and go: on X11 GDK gives it as the monitor's model; on Wayland it is
// asked of the compositor through xdg-output. Remembered on the monitor once known.
//
//   std::string name = host::desktop::outputConnector(monitor);   // empty when unknown
#pragma once

#include <string>

#include <gtk/gtk.h>

namespace host::desktop {

std::string outputConnector(GdkMonitor* monitor);

}  // namespace host::desktop
