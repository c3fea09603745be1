// Opens a widget's link with the desktop's handler for it, through GIO (which goes
// through the desktop portal inside a sandbox), without waiting for it. When nothing
// opens it, the user is told once, in German.
//
//   host::desktop::openLinkFromDesktop("velloquin://kalender?datum=2026-03-02", std::cerr);
#pragma once

#include <ostream>
#include <string>

namespace host::desktop {

void openLinkFromDesktop(const std::string& url, std::ostream& err);

}  // namespace host::desktop
