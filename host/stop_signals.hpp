// Ctrl-C and SIGTERM end a running host cleanly: while `body` runs, either signal shuts
// the listener down (the host's loop then returns), and the handlers before are put back.
//
//   host::runUntilSignalled(*listener, [&] { live.run(*listener); });
#pragma once

#include <functional>

#include "platform/widgetcenter/reload_channel.hpp"

namespace host {

void runUntilSignalled(widgetkit::ReloadListener& listener, const std::function<void()>& body);

}  // namespace host
