// The host's entry: a program's `main` adopts its identity, then hands its bundle and the
// on-screen parts it links to `runHost`, which answers the command line.
//
//   int main(int argc, char** argv) {
//     widgetkit::adoptHostIdentity({"ClockWidgets", "Clock Widgets", "clock-widgets", "clockctl"});
//     return host::runHost(ClockBundle{}.body(), argc, argv, {});
//   }
#pragma once

#include "host/services.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

/// Runs the host command `argv` names; the exit status (0, or 1 or 2 with a German message).
int runHost(const widgetkit::WidgetBundle& bundle, int argc, char** argv, const HostServices& services);

}  // namespace host
