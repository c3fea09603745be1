// What the host says when code below a command throws: a German sentence instead of an
// aborted process, so a failed render is reported and a running host carries on.
//
//   try { … } catch (...) { return host::failureInFlight("Liste konnte nicht gezeichnet werden"); }
#pragma once

#include <string_view>

#include "host/options.hpp"

namespace host {

/// `doing` followed by why the exception in flight was thrown, e.g. "…: nicht genug
/// Speicher". Call it only inside a catch block.
HostError failureInFlight(std::string_view doing);

}  // namespace host
