// The connector name of an output ("HDMI-A-1", "DP-2"), which stays the same while
// outputs come and go: on X11 GDK gives it as the monitor's model; on Wayland it is
// asked of the compositor through xdg-output. Remembered on the monitor once known.
// And on Wayland where the output is on the desktop as the compositor has it now: the
// toolkit may take a wl_output geometry event (always 0,0 on some compositors) for the
// output's place until the logical position follows.
//
//   std::string name = host::desktop::outputConnector(monitor);   // empty when unknown
//   if (auto area = host::desktop::outputLogicalArea(monitor)) …   // x, y, width, height
#pragma once

#include <optional>
#include <string>

#include <gtk/gtk.h>

namespace host::desktop {

std::string outputConnector(GdkMonitor* monitor);

struct LogicalArea {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Asked of the compositor each time; none on X11, without xdg-output or for an output
/// the compositor no longer has.
std::optional<LogicalArea> outputLogicalArea(GdkMonitor* monitor);

}  // namespace host::desktop
