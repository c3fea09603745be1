/*
 * Turns the exception currently being handled into a HostError whose message begins with `doing`.
 * It must be called from inside a catch block, because the bare `throw;` rethrows the active
 * exception, and with none active it ends the program.
 */
#include "host/host_failure.hpp"

#include <exception>
#include <new>

#include <fmt/format.h>

#include "platform/foundation/utf8_text.hpp"

namespace widgetkit {

HostError failureInFlight(std::string_view doing) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return HostError{fmt::format("{}: nicht genug Speicher", doing), true};
  } catch (const std::exception& error) {
    // Library messages may quote raw input bytes.
    return HostError{fmt::format("{}: {}", doing, foundation::validUTF8(error.what())), true};
  } catch (...) {
    return HostError{fmt::format("{}: unbekannter Fehler", doing), true};
  }
}

}  // namespace widgetkit
