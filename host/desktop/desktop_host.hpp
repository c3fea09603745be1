// `<program> desktop`: the placed widgets on the desktop, one borderless
// transparent window each, clickable and kept current by the live host's scheduler.
//
// Windows sit on the bottom layer where the compositor offers layer-shell; on X11 they
// are kept below other windows, on every workspace, outside the task bar and pager;
// elsewhere they are plain windows. Ctrl-drag or a long press moves a widget; where it
// was put is kept in positions.json beside the registry. A click runs what `tap` runs;
// content of an intent that ran is drawn at half opacity until the widget's next
// reload. Light and dark follow the desktop unless the request fixes one.
//
// A program that links this library hands `runDesktopHost` to the host as its desktop
// runner (host_services.hpp).
#pragma once

#include <ostream>

#include "host/desktop_runner.hpp"

namespace host::desktop {

/// Runs until SIGINT, SIGTERM, SIGHUP or the end of the display connection; 0 then.
int runDesktopHost(const widgetkit::WidgetBundle& bundle, const DesktopRequest& request, std::ostream& out, std::ostream& err);

}  // namespace host::desktop
