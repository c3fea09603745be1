// How the host program ends, by what happened. Every command ends with one of these; the
// unit that starts the on-screen host lists `anotherHostRuns` (and `badRequest`, which a
// restart cannot mend) as statuses not to restart on.
//
//   return widgetkit::exitCode(widgetkit::ExitStatus::badRequest);   // 2
#pragma once

namespace host {

enum class ExitStatus : int {
  ok = 0,
  /// The request was sound but carrying it out failed (a file, a link, the registry, the output).
  failure = 1,
  /// The request itself is wrong (unknown command, option, kind, size or setting), or the
  /// on-screen host has no display.
  badRequest = 2,
  /// `host` or `desktop` found another host listening already.
  anotherHostRuns = 3,
};

constexpr int exitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace host
