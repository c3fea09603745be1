// Opens a link the way a click on a widget does: `xdg-open` with the link as its one
// argument, never through a shell, waiting for its answer.
//
//   const auto opened = host::openLink("velloquin://kalender");
//   if (opened.failed()) std::cerr << opened.error().message;
#pragma once

#include <string>

#include "host/options.hpp"

namespace host {

/// Success once the opener handled the link; a link starting with "-" (it would read as
/// an option) is a wrong request, a missing or failing opener a failure.
[[nodiscard]] HostOutcome openLink(const std::string& url);

}  // namespace host
