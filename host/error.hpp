// How a host command fails: a German message for standard error and a kind that gives
// the exit status. `HostResult<T>` is a value or that error, `HostOutcome` success or it.
//
//   host::HostOutcome opened = host::openLink(url);
//   if (opened.failed()) return context.fail(opened.error());   // status by its kind
#pragma once

#include <string>
#include <utility>

#include "platform/foundation/outcome.hpp"
#include "platform/foundation/result.hpp"

namespace host {

/// A command that cannot be carried out: the German message for standard error.
struct [[nodiscard]] HostError {
  enum class Kind {
    /// The request itself is wrong (unknown command, option, kind, size or setting).
    badRequest,
    /// The request was sound but carrying it out failed (a file, a link, the registry).
    failure,
  };
  std::string message;
  Kind kind = Kind::badRequest;

  static HostError failure(std::string message) { return {std::move(message), Kind::failure}; }

  friend bool operator==(const HostError&, const HostError&) = default;
};

template <class T>
using HostResult = foundation::Result<T, HostError>;

/// Success, or why a command's step failed.
using HostOutcome = foundation::OutcomeOf<HostError>;

}  // namespace host
