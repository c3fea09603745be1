// `<program> desktop`: the placed widgets on the desktop, one borderless
// transparent window each, clickable and kept current by the live host's scheduler.
//
// Windows sit on the bottom layer where the compositor offers layer-shell; on X11 they
// are kept below other windows, on every workspace, outside the task bar and pager;
// elsewhere they are plain windows. Ctrl-drag or a long press moves a widget; where it
// was put is kept in positions.json in the user's state folder. A click runs what `tap`
// runs; content of an intent that ran is drawn at half opacity until the widget's next
// reload. Light and dark follow the desktop unless the request fixes one.
//
// Two threads, and what each owns:
// - The GUI thread (GTK's main loop) owns the windows, the tiles and what they show,
//   the places and positions.json, the pointer, the menu and the notices. It lays out
//   and draws the entries the worker finished, and it alone writes to the program's
//   output streams: what the worker wrote comes with its outcomes.
// - The worker (BackgroundRounds) owns the live host: the registry as read, the
//   scheduler, the timelines, the actions of clicks and the freeing of old snapshots. It
//   wakes for requests and entry dates only and hands each round over as one outcome
//   through an inbox (under a lock, emptied by an idle callback on the GUI thread).
// State both touch: the shared calendar (made once under a lock; day boundaries are
// remembered per thread), the date pattern cache (under a lock), the container redirect
// of `--preview` (set before the host starts, ended only after the worker ended), the
// read round (per thread: each of the worker's rounds reads one version of the files),
// and the decoded snapshot file (under its own lock; rounds and actions read it).
//
// Three ways it ends:
// - A signal (SIGINT, SIGTERM, SIGHUP) or the display's "closed": the main loop ends, the
//   worker is asked to stop and waited for up to 100 ms (`kRoundPatienceAtEnd`), an
//   action that has begun up to 5 s (`BackgroundRounds::kActionPatience`) so its action
//   file never stands without its overlay entry; then "Host beendet" and status 0.
// - A worker still in a round when that patience is over (a large snapshot being read):
//   the process ends at once (`endHostNow`, display_ending.hpp), socket removed, status
//   0; files are only ever replaced whole.
// - The display lost under the toolkit (the X server or the compositor gone): the toolkit
//   would end the process itself, so DisplayEnding lets the worker settle an action under
//   the same limits, touching no display, and then ends as in the second way.
//
// A program that links this library hands `runDesktopHost` to the host as its desktop
// runner (services.hpp).
#pragma once

#include <ostream>

#include "host/desktop_runner.hpp"

namespace host::desktop {

/// Runs until SIGINT, SIGTERM, SIGHUP or the end of the display connection; 0 then.
int runDesktopHost(const widgetkit::WidgetBundle& bundle, const DesktopRequest& request, std::ostream& out, std::ostream& err);

}  // namespace host::desktop
