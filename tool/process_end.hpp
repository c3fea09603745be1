// The one way the tool ends: its output (if any) is written whole, then the process
// exits with the status. Whichever thread gets here first decides; a later caller
// waits until the process is gone, so two endings never mix their output.
//
//   velloquin::fail("Unbekannte Widget-Art: " + kind);   // stderr + line feed, status 2
//   velloquin::finish("[]");                              // stdout as given, status 0
//                                                         // (2 and a message when it cannot be written)
#pragma once

#include <string_view>

namespace velloquin {

/// Writes `bytes` to `fd` and exits with `status`; a failed write to standard output is
/// reported on standard error and ends with status 2 instead.
[[noreturn]] void endProcess(int status, int fd, std::string_view bytes);

/// Writes the message (control characters escaped, bytes that are not UTF-8 as U+FFFD)
/// and a line feed to standard error and exits with status 2.
[[noreturn]] void fail(std::string_view message);

/// Writes the bytes to standard output, without a line feed, and exits with status 0; when
/// they cannot be written, says so on standard error and exits with status 2.
[[noreturn]] void finish(std::string_view output);

}  // namespace velloquin
