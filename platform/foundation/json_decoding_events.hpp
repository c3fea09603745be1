// JSON text read as a stream of events, for decoders that build only what they keep.
//
// The reader reports every value in document order: scalars as they come, containers as
// a start and an end, object members as a key followed by their value. It keeps no tree,
// so a large document can be decoded piece by piece with little memory.
//
//   struct CountStrings : foundation::JSONEvents {
//     int strings = 0;
//     void string(std::string_view) override { ++strings; }
//     …  // the other events
//   };
//   CountStrings counter;
//   std::optional<std::string> error = foundation::readJSON(bytes, counter);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

/// Receives the values of one JSON text in document order. Texts and keys are handed
/// over already unescaped; the views last only until the call returns.
class JSONEvents {
 public:
  virtual ~JSONEvents() = default;

  virtual void null() = 0;
  virtual void boolean(bool value) = 0;
  /// A number with a minus sign, without fraction or exponent, within the signed 64-bit range.
  virtual void integer(std::int64_t value) = 0;
  /// A number without minus sign, fraction or exponent, within the unsigned 64-bit range.
  virtual void unsignedInteger(std::uint64_t value) = 0;
  /// Any other number: one written with a fraction or exponent, or out of those ranges.
  virtual void floating(double value) = 0;
  virtual void string(std::string_view value) = 0;
  virtual void startObject() = 0;
  virtual void key(std::string_view key) = 0;
  virtual void endObject() = 0;
  virtual void startArray() = 0;
  virtual void endArray() = 0;
};

/// Reads UTF-8 JSON text holding exactly one value (white space around it allowed) and
/// reports it to `events`. On a syntax error the reading stops where the error is and the
/// reader's message comes back; the events seen until then are not taken back. Texts of
/// 4 GiB or more are refused.
std::optional<std::string> readJSON(std::string_view bytes, JSONEvents& events);

}  // namespace foundation
