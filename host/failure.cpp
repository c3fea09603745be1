/*
 * Turns the exception in flight into a failure-kind HostError with a German reason.
 */
#include "host/failure.hpp"

#include <exception>
#include <new>

#include <fmt/format.h>

#include "platform/foundation/utf8_text.hpp"

namespace host {

HostError failureInFlight(std::string_view doing) {
  try {
    // Rethrows the current exception to sort it by type; bad_alloc is caught before
    // std::exception, from which it derives.
    throw;
  } catch (const std::bad_alloc&) {
    return HostError::failure(fmt::format("{}: nicht genug Speicher", doing));
  } catch (const std::exception& error) {
    // Library messages may quote raw input bytes.
    return HostError::failure(fmt::format("{}: {}", doing, foundation::validUTF8(error.what())));
  } catch (...) {
    return HostError::failure(fmt::format("{}: unbekannter Fehler", doing));
  }
}

}  // namespace host
