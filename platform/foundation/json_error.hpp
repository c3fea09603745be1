// How reading a JSON document failed, in the reader's own words: a kind, the path of keys
// and list indexes where it happened ("tasks.3.id", empty for the document as a whole)
// and a description naming the fault and, for text that is not JSON, where it is.
//
//   auto read = foundation::json::readObjectDocument(bytes, readRoot);
//   if (read.failed()) show(read.error().codingPath + ": " + read.error().debugDescription);
#pragma once

#include <string>

namespace foundation {

struct [[nodiscard]] DecodingError {
  enum class Kind {
    /// The value is well-formed JSON of another form than the reader wants.
    typeMismatch,
    /// The bytes are not JSON.
    dataCorrupted,
  };

  Kind kind = Kind::dataCorrupted;
  /// Keys as written and list indexes in decimal, joined with ".".
  std::string codingPath;
  std::string debugDescription;

  friend bool operator==(const DecodingError&, const DecodingError&) = default;
};

}  // namespace foundation
