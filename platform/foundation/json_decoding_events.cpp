#include "platform/foundation/json_decoding_events.hpp"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace foundation {
namespace {

using json = nlohmann::json;

// The reader's own event interface, handed on without building anything.
class Forwarder {
 public:
  explicit Forwarder(JSONEvents& events) : events_(events) {}

  bool null() { return events_.null(), true; }
  bool boolean(bool value) { return events_.boolean(value), true; }
  bool number_integer(json::number_integer_t value) { return events_.integer(value), true; }
  bool number_unsigned(json::number_unsigned_t value) {
    return events_.unsignedInteger(value), true;
  }
  bool number_float(json::number_float_t value, const json::string_t&) {
    return events_.floating(value), true;
  }
  bool string(json::string_t& value) { return events_.string(value), true; }
  bool binary(json::binary_t&) { return true; }  // JSON text has none
  bool start_object(std::size_t) { return events_.startObject(), true; }
  bool key(json::string_t& key) { return events_.key(key), true; }
  bool end_object() { return events_.endObject(), true; }
  bool start_array(std::size_t) { return events_.startArray(), true; }
  bool end_array() { return events_.endArray(), true; }
  bool parse_error(std::size_t, const std::string&, const json::exception& error) {
    error_ = error.what();
    return false;
  }

  std::optional<std::string> error() && { return std::move(error_); }

 private:
  JSONEvents& events_;
  std::optional<std::string> error_;
};

}  // namespace

std::optional<std::string> readJSON(std::string_view bytes, JSONEvents& events) {
  // Decoders index their texts and values with 32 bits.
  if (bytes.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return fmt::format("text too large ({} bytes)", bytes.size());
  }
  Forwarder forwarder(events);
  // Strict: nothing but white space may follow the value; comments are not JSON.
  json::sax_parse(bytes.begin(), bytes.end(), &forwarder, nlohmann::detail::input_format_t::json,
                  /*strict=*/true, /*ignore_comments=*/false);
  return std::move(forwarder).error();
}

}  // namespace foundation
