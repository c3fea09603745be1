// How the host program ends, by what happened. Every command ends with one of these; the
// unit that starts the on-screen host restarts it on `failure` only: `badRequest` is
// something a restart cannot mend, and `anotherHostRuns` is fine as it is.
//
//   return host::exitCode(host::ExitStatus::badRequest);   // 2
#pragma once

namespace host {

enum class ExitStatus : int {
  ok = 0,
  /// The request was sound but carrying it out failed (a file, a link, the registry, the
  /// output), also an exception that escaped the command and running out of memory.
  failure = 1,
  /// The request itself is wrong (unknown command, option, kind, size or setting), or a
  /// window or the on-screen host has no display.
  badRequest = 2,
  /// `host` or `desktop` found another host listening already.
  anotherHostRuns = 3,
};

constexpr int exitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace host
