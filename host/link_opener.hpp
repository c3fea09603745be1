// Opens a link the way a click on a widget does: `xdg-open` with the link as its one
// argument, never through a shell, waiting for its answer.
//
//   if (auto problem = host::openLink("velloquin://kalender")) std::cerr << *problem;
#pragma once

#include <optional>
#include <string>

#include "host/host_options.hpp"

namespace host {

/// Absent once the opener handled the link; a link starting with "-" (it would read as
/// an option) is a wrong request, a missing or failing opener a failure.
std::optional<HostError> openLink(const std::string& url);

}  // namespace host
