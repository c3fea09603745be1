// Ends the desktop host cleanly when its display goes away (the X server or the Wayland
// compositor ended with the session): status 0, the reload socket removed, "Host
// beendet" written, as after SIGTERM, however it ends (closed, killed, a write that finds
// the connection broken). The toolkit would otherwise end the process itself, with
// status 1 and the socket left behind. Before that, an action the worker has begun may
// finish writing (`settleFirst`), as it may after SIGTERM.
//
//   host::desktop::DisplayEnding ending(*request.listener, out, request.beforeAbruptEnd);   // after gtk_init
//   ending.settleFirst([&] { rounds.stop(patience); });
#pragma once

#include <functional>
#include <ostream>

#include <glib.h>

#include "platform/widgetcenter/reload_channel.hpp"

namespace host::desktop {

class DisplayEnding {
 public:
  /// `cleanUp` (may be empty) runs before the process ends.
  DisplayEnding(widgetkit::ReloadListener& listener, std::ostream& log, std::function<void()> cleanUp);
  ~DisplayEnding();
  DisplayEnding(const DisplayEnding&) = delete;
  DisplayEnding& operator=(const DisplayEnding&) = delete;

  /// Runs `settle` (bounded; empty for none) when the display goes, before cleaning up:
  /// it touches no display.
  void settleFirst(std::function<void()> settle) { settle_ = std::move(settle); }

 private:
  std::function<void()> cleanUp_;
  std::function<void()> settle_;
  guint hangUp_ = 0;
};

/// Cleans up, removes the socket, says so and ends the process with status 0 at once
/// (files are only ever replaced whole, so nothing is left half written).
[[noreturn]] void endHostNow();

}  // namespace host::desktop
