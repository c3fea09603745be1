// How a file operation failed: an error domain and an integer code, as the diagnosis
// texts show them ("NSPOSIXErrorDomain 2"), and the one German wording of system errors
// for messages a user reads ("… kann nicht angelegt werden: keine Berechtigung").
//
//   foundation::FileError e = foundation::FileError::posix(ENOENT);
//   fmt::print("{} {}", e.domain, e.code);  // NSPOSIXErrorDomain 2
//   e.description();                        // "nicht vorhanden"
//   foundation::systemErrorText(EACCES);    // "keine Berechtigung"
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
  /// What went wrong in German words, e.g. "nicht vorhanden".
  std::string description() const;

  friend bool operator==(const FileError&, const FileError&) = default;
};

/// An errno code in German words; codes without words of their own as "Systemfehler N".
std::string systemErrorText(int code);

/// Success, or how a file operation failed.
using FileOutcome = OutcomeOf<FileError>;

}  // namespace foundation
