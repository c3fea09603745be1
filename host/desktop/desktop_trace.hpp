// The desktop host's running account, one line per moment on standard output, written
// only when VELLOQUIN_WIDGETS_TRACE is set (to anything but empty): what a press and a
// release came to, a widget picked up or dropped, an action's result drawn, places
// checked, outputs changed and an end that waits for an action. It answers "why did my
// click not count?", and lets a script wait for these moments instead of guessing.
//
//   host::desktop::trace(out, "Mein Tag · Mittel (a1b2)", "Klick");  // "Verlauf: Mein Tag · Mittel (a1b2): Klick"
#pragma once

#include <ostream>
#include <string_view>

namespace host::desktop {

/// Whether the account is wanted; read once.
bool traceWanted();

/// Writes "Verlauf: `who`: `what`" as one line when the account is wanted.
void trace(std::ostream& out, std::string_view who, std::string_view what);

}  // namespace host::desktop
