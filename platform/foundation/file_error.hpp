// How a file operation failed: an error domain and an integer code, as the diagnosis
// texts show them ("NSPOSIXErrorDomain 2").
//
//   foundation::FileError e = foundation::FileError::posix(ENOENT);
//   fmt::print("{} {}", e.domain, e.code);  // NSPOSIXErrorDomain 2
#pragma once

#include <string>

#include "platform/foundation/outcome.hpp"

namespace foundation {

struct [[nodiscard]] FileError {
  /// Domain of POSIX errno codes.
  static constexpr const char* kPOSIXDomain = "NSPOSIXErrorDomain";

  std::string domain;
  int code = 0;

  static FileError posix(int errnoCode) { return FileError{kPOSIXDomain, errnoCode}; }
  /// A readable sentence for logs, e.g. "No such file or directory".
  std::string description() const;

  friend bool operator==(const FileError&, const FileError&) = default;
};

/// Success, or how a file operation failed.
using FileOutcome = OutcomeOf<FileError>;

}  // namespace foundation
