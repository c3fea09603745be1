// How a step of the desktop host fails: a German message for standard error and a kind
// for code that tells the cases apart. `DesktopOutcome` is success or such an error.
//
//   auto loaded = host::desktop::loadWidgetPositions(path);
//   if (!loaded) std::cerr << loaded.error().message << '\n';
#pragma once

#include <string>

#include "platform/foundation/outcome.hpp"

namespace host::desktop {

struct [[nodiscard]] DesktopError {
  enum class Kind {
    /// A file is there but cannot be read (no permission, not a regular file, too large).
    unreadable,
    /// A file is read but does not hold what it should.
    damaged,
    /// A file cannot be written.
    notWritten,
  };

  /// German, for the user.
  std::string message;
  Kind kind = Kind::unreadable;

  friend bool operator==(const DesktopError&, const DesktopError&) = default;
};

using DesktopOutcome = foundation::OutcomeOf<DesktopError>;

}  // namespace host::desktop
