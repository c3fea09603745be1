#include "platform/foundation/file_error.hpp"

#include <cstring>

namespace foundation {

std::string FileError::description() const {
  if (domain == kPOSIXDomain) {
    char buffer[256];
    // GNU strerror_r may return a static text instead of filling the buffer.
    return ::strerror_r(code, buffer, sizeof buffer);
  }
  return domain + " " + std::to_string(code);
}

}  // namespace foundation
