// Failures as values: an intent that cannot be built or run gives an `IntentError` with a
// German message for the user, never an exception.
//
//   appintents::Result<AnyIntent> made = registry.make("ToggleTaskIntent", {{"taskId", "t1"}});
//   if (!made) std::cerr << made.error().message << '\n';  // e.g. "Unbekannte Aktion: X"
#pragma once

#include <string>

#include "platform/foundation/result.hpp"

namespace appintents {

struct [[nodiscard]] IntentError {
  std::string message;

  friend bool operator==(const IntentError&, const IntentError&) = default;
};

template <typename T>
using Result = foundation::Result<T, IntentError>;

}  // namespace appintents
