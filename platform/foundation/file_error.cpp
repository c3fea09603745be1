/*
 * Turns file errors into German text for users. POSIX errno codes get fixed wordings, unknown
 * codes fall back to "Systemfehler N", and errors from any other domain are shown as the domain
 * name followed by the code.
 */
#include "platform/foundation/file_error.hpp"

#include <fmt/format.h>

#include <cerrno>

namespace foundation {

std::string FileError::description() const {
  // Only the POSIX domain has words. An error such as {"OtherDomain", 7} becomes "OtherDomain 7".
  if (domain == kPOSIXDomain) return systemErrorText(code);
  return fmt::format("{} {}", domain, code);
}

std::string systemErrorText(int code) {
  switch (code) {
    // EACCES and EPERM share one wording because both mean access was refused.
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENOENT: return "nicht vorhanden";
    case ENOTDIR: return "ein Teil des Pfads ist kein Ordner";
    case EISDIR: return "ist ein Ordner";
    case EROFS: return "das Dateisystem ist schreibgeschützt";
    case ENOSPC: return "kein Platz mehr frei";
    case EFBIG: return "die Datei wäre zu groß";
    case ELOOP: return "zu viele symbolische Verweise";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case EADDRINUSE: return "die Adresse ist belegt";
    case EPIPE: return "der Empfänger hat die Verbindung geschlossen";
    // Every unlisted code, such as EXDEV, is shown by its number.
    default: return fmt::format("Systemfehler {}", code);
  }
}

}  // namespace foundation
