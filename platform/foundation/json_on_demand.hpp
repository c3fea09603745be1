// Fast reading of a JSON document straight into records, for large texts.
//
// The text is indexed once by simdjson's On-Demand parser and then walked in document
// order. Indexing runs the best kernel the CPU has (AVX-512, AVX2, SSE4.2), which the
// library picks at run time; the walk is its portable code, built for the baseline
// x86-64 like the rest of the program, so the package runs everywhere. Every value is read or checked as the walk passes it, so text that is not JSON
// fails as a whole wherever the fault is, also inside values nobody asked for; a value of
// another form than the reader wants only reports that it does not fit.
//
//   auto read = foundation::json::readObjectDocument(bytes, [&](foundation::json::Value& root) {
//     foundation::json::forEachField(root, [&](std::string_view key, foundation::json::Value& v) {
//       if (key == "name") foundation::json::read(v, name); else foundation::json::skip(v);
//     });
//   });
//
// Readers get each value exactly once and must consume it: read it, or `skip` it, which
// checks it. A value left alone would be passed over unchecked.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <simdjson.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/foundation/file_read.hpp"
#include "platform/foundation/json_error.hpp"
#include "platform/foundation/outcome.hpp"
#include "platform/foundation/result.hpp"

namespace foundation::json {

using Value = simdjson::ondemand::value;

/// Thrown from inside a walk when the text is not JSON; the walk catches it.
struct NotJSON {
  simdjson::error_code code;
};

/// How reading a whole document came out.
using DocumentRead = OutcomeOf<DecodingError>;

/// Reads `bytes` (UTF-8 JSON text holding one value) and hands its top-level value to
/// `readRoot` when it is an object. The error is dataCorrupted with the parser's message
/// and the line and column of the fault when the text is not JSON (also after the value:
/// nothing but white space may follow), and typeMismatch when the top level is no object.
template <typename ReadRoot>
[[nodiscard]] DocumentRead readObjectDocument(std::string_view bytes, ReadRoot&& readRoot);

/// As `readObjectDocument`, for a document whose top-level value is an array.
template <typename ReadRoot>
[[nodiscard]] DocumentRead readArrayDocument(std::string_view bytes, ReadRoot&& readRoot);

/// As `readArrayDocument`, for small texts kept with the parser's look-ahead room after
/// them (`kPadding` bytes, any content): read in place by a parser of their own, so this
/// thread's parser and reading buffer, sized for large documents, stay as they are.
template <typename ReadRoot>
[[nodiscard]] DocumentRead readPaddedArrayDocument(std::string_view bytes, ReadRoot&& readRoot);
/// The room `readPaddedArrayDocument` wants after the bytes.
inline constexpr std::size_t kPadding = simdjson::SIMDJSON_PADDING;

/// Reads the file at `path` whole, in one go, into this thread's reading buffer, which
/// has room for the parser's look-ahead after the bytes: a document read from the bytes
/// returned is not copied again. They stay valid until this thread reads the next file
/// this way or releases its buffers. Fails as `readFile` does.
[[nodiscard]] Result<std::string_view, FileError> readFileForParsing(const std::filesystem::path& path, FileIdentity& identity,
                                                       std::uint64_t limit = kReadFileLimit);

/// Gives back the memory of this thread's parser and reading buffer, for a process that
/// reads no more documents. A long-lived one keeps them: they would only be faulted in again.
void releaseThreadBuffers();
/// Bytes this thread keeps for reading documents: about the largest recent document's size
/// (times the parser's share), never much more once documents shrink.
std::size_t threadBufferBytes();

/// How deep values nest inside the document at most, counted from any value passed over.
inline constexpr int kMaxDepth = 1024;

/// Checks a value of any form and passes over it; deeper than `kMaxDepth` is a fault.
void skip(Value& value);

/// The form of a value, which stays unread.
simdjson::ondemand::json_type typeOf(Value& value);

/// True, having passed over it, when the value is JSON null; otherwise it is left unread.
bool takeNull(Value& value);

/// Each reads the value when it has the form asked for and returns true; otherwise it
/// checks and passes over it and returns false. A whole number may be written with a
/// fraction or exponent (3.0, 3e2) and must lie within the signed 64-bit range.
bool read(Value& value, std::string& text);
bool read(Value& value, std::int64_t& number);
bool read(Value& value, double& number);
bool read(Value& value, bool& flag);
/// A text as `read` gives it, without a copy: it views the input, or the parser's buffer
/// when it had escapes, and stays valid until the document is done.
bool readView(Value& value, std::string_view& text);

/// Calls `visit(key, value)` for each member of an object in document order, keys
/// unescaped; false (the value passed over) when it is no object.
template <typename Visit>
bool forEachField(Value& value, Visit&& visit);

/// Calls `visit(element)` for each element of an array; false when it is no array.
template <typename Visit>
bool forEachElement(Value& value, Visit&& visit);

// ---- Implementation ----

namespace detail {

inline void check(simdjson::error_code code) {
  if (code != simdjson::SUCCESS) throw NotJSON{code};
}

/// A member's key, unescaped. Most keys have no escapes and are read straight from the
/// input, where they end at the first quote.
inline std::string_view key(simdjson::ondemand::field& field) {
  const char* const start = field.key().raw();
  const char* end = start;
#if defined(__SSE2__)
  // Sixteen bytes at a time: the input has padding after its end, and the key's closing
  // quote comes before that.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (;; end += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
    if (found != 0) {
      end += __builtin_ctz(static_cast<unsigned>(found));
      break;
    }
  }
#else
  while (*end != '"' && *end != '\\') ++end;
#endif
  if (*end == '"') return {start, static_cast<std::size_t>(end - start)};
  std::string_view unescaped;
  check(field.unescaped_key().get(unescaped));
  return unescaped;
}

/// The parser of this thread: one per thread, as documents may be read on several at once.
simdjson::ondemand::parser& threadParser();
/// This thread's parser for small texts read in place, which never grows large for long.
simdjson::ondemand::parser& smallTextParser();
/// Lets the small-text parser go when one text made it large.
void fitSmallTextParser();
/// `bytes` with room after them for the parser's look-ahead: as they are when read by
/// `readFileForParsing`, else copied into this thread's buffer.
simdjson::padded_string_view padded(std::string_view bytes);

/// The failure for text that is not JSON: the parser's message, and the line and column
/// of `location` when it points into `bytes` (the parser stopped there).
DecodingError notJSON(std::string_view bytes, simdjson::error_code code, const char* location);
/// Checks a top-level value that is no object and names its form.
DecodingError topLevelNotAnObject(simdjson::ondemand::document& document);
/// Checks a top-level value that is no array and names its form.
DecodingError topLevelNotAnArray(simdjson::ondemand::document& document);

// The readers' uncommon cases, out of line.
bool takeNullChecked(Value& value);
bool readEscapedView(Value& value, std::string_view& text);
bool readWholeSlowly(Value& value, std::int64_t& number);
bool readDoubleSlowly(Value& value, double& number);
bool readBoolSlowly(Value& value, bool& flag);
[[noreturn]] void throwNotJSON(simdjson::error_code code);

/// Whether `n` bytes from `text` hold a backslash.
inline bool hasBackslash(const char* text, std::size_t n) {
#if defined(__SSE2__)
  // Sixteen bytes at a time; the last block may reach past the text into what follows it
  // in the input or its padding, which the mask leaves out.
  const __m128i backslash = _mm_set1_epi8('\\');
  for (std::size_t i = 0; i < n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, backslash)));
    if (n - i < 16) found &= (1u << (n - i)) - 1;
    if (found != 0) return true;
  }
  return false;
#else
  return std::memchr(text, '\\', n) != nullptr;
#endif
}

}  // namespace detail

inline simdjson::ondemand::json_type typeOf(Value& value) {
  simdjson::ondemand::json_type type;
  const auto code = value.type().get(type);
  if (code != simdjson::SUCCESS) [[unlikely]] detail::throwNotJSON(code);
  return type;
}

[[gnu::always_inline]] inline bool takeNull(Value& value) {
  // Only null starts with 'n'; what is not JSON at all is left for the reader after this.
  const std::string_view raw = value.raw_json_token();
  return !raw.empty() && raw.front() == 'n' && detail::takeNullChecked(value);
}

[[gnu::always_inline]] inline bool readView(Value& value, std::string_view& text) {
  // The token runs from the opening quote to the next one; only white space follows the closing quote.
  const std::string_view raw = value.raw_json_token();
  if (raw.empty() || raw.front() != '"') {
    skip(value);
    return false;
  }
  std::size_t close = raw.size() - 1;
  while (close > 0 && (raw[close] == ' ' || raw[close] == '\n' || raw[close] == '\r' || raw[close] == '\t')) --close;
  if (close == 0 || raw[close] != '"' || detail::hasBackslash(raw.data() + 1, close - 1)) [[unlikely]] {
    return detail::readEscapedView(value, text);
  }
  simdjson::ondemand::raw_json_string passed;
  detail::check(value.get_raw_json_string().get(passed));
  text = raw.substr(1, close - 1);
  return true;
}

inline bool read(Value& value, std::string& text) {
  std::string_view view;
  if (!readView(value, view)) return false;
  // Built at its size when it needs the heap, rather than grown from empty.
  if (view.size() <= text.capacity()) {
    text.assign(view);
  } else {
    text = std::string(view);
  }
  return true;
}

[[gnu::always_inline]] inline bool read(Value& value, std::int64_t& number) {
  // Only numbers parse; the slow way sorts out the rest.
  if (value.get_int64().get(number) == simdjson::SUCCESS) [[likely]] return true;
  return detail::readWholeSlowly(value, number);
}

[[gnu::always_inline]] inline bool read(Value& value, double& number) {
  if (value.get_double().get(number) == simdjson::SUCCESS && number != 0) [[likely]] return true;
  return detail::readDoubleSlowly(value, number);
}

[[gnu::always_inline]] inline bool read(Value& value, bool& flag) {
  if (value.get_bool().get(flag) == simdjson::SUCCESS) [[likely]] return true;
  return detail::readBoolSlowly(value, flag);
}

namespace detail {

/// Reads `bytes` (as `input`, padded, by `parser`) and hands the top-level value to
/// `readRoot` when it has the `form` wanted; otherwise the error is what `notOfForm` makes
/// of the document.
template <typename ReadRoot>
DocumentRead readDocument(std::string_view bytes, simdjson::ondemand::parser& parser,
                          const simdjson::padded_string_view& input, simdjson::ondemand::json_type form,
                          ReadRoot&& readRoot, DecodingError (*notOfForm)(simdjson::ondemand::document&)) {
  simdjson::ondemand::document document;
  bool indexed = false;
  try {
    check(parser.iterate(input).get(document));
    indexed = true;
    simdjson::ondemand::json_type type;
    check(document.type().get(type));
    DocumentRead read;
    if (type == form) {
      Value root;
      check(document.get_value().get(root));
      readRoot(root);
    } else {
      read = DocumentRead::failure(notOfForm(document));
    }
    // Past the end of the text the parser has no location left; else something follows.
    const char* rest = nullptr;
    if (document.current_location().get(rest) != simdjson::OUT_OF_BOUNDS) {
      throw NotJSON{simdjson::TRAILING_CONTENT};
    }
    return read;
  } catch (const NotJSON& fault) {
    // The parser's location is where it stopped, in the copy it read.
    const char* at = nullptr;
    if (indexed && document.current_location().get(at) != simdjson::SUCCESS) at = nullptr;
    const char* location = at == nullptr ? nullptr : bytes.data() + (at - input.data());
    return DocumentRead::failure(notJSON(bytes, fault.code, location));
  }
}

/// Record decoders index with 32 bits, and so did every reader before this one.
inline bool tooLong(std::string_view bytes) { return bytes.size() >= 0xFFFFFFFFu; }

}  // namespace detail

template <typename ReadRoot>
DocumentRead readObjectDocument(std::string_view bytes, ReadRoot&& readRoot) {
  if (detail::tooLong(bytes)) return DocumentRead::failure(detail::notJSON(bytes, simdjson::CAPACITY, nullptr));
  return detail::readDocument(bytes, detail::threadParser(), detail::padded(bytes), simdjson::ondemand::json_type::object,
                              std::forward<ReadRoot>(readRoot), detail::topLevelNotAnObject);
}

template <typename ReadRoot>
DocumentRead readArrayDocument(std::string_view bytes, ReadRoot&& readRoot) {
  if (detail::tooLong(bytes)) return DocumentRead::failure(detail::notJSON(bytes, simdjson::CAPACITY, nullptr));
  return detail::readDocument(bytes, detail::threadParser(), detail::padded(bytes), simdjson::ondemand::json_type::array,
                              std::forward<ReadRoot>(readRoot), detail::topLevelNotAnArray);
}

template <typename ReadRoot>
DocumentRead readPaddedArrayDocument(std::string_view bytes, ReadRoot&& readRoot) {
  if (detail::tooLong(bytes)) return DocumentRead::failure(detail::notJSON(bytes, simdjson::CAPACITY, nullptr));
  const simdjson::padded_string_view input(bytes.data(), bytes.size(), bytes.size() + kPadding);
  auto read = detail::readDocument(bytes, detail::smallTextParser(), input, simdjson::ondemand::json_type::array,
                                   std::forward<ReadRoot>(readRoot), detail::topLevelNotAnArray);
  detail::fitSmallTextParser();
  return read;
}

template <typename Visit>
bool forEachField(Value& value, Visit&& visit) {
  simdjson::ondemand::object object;
  const auto code = value.get_object().get(object);
  if (code == simdjson::INCORRECT_TYPE) {
    skip(value);
    return false;
  }
  detail::check(code);
  for (auto member : object) {
    simdjson::ondemand::field field;
    detail::check(std::move(member).get(field));
    visit(detail::key(field), field.value());
  }
  return true;
}

template <typename Visit>
bool forEachElement(Value& value, Visit&& visit) {
  simdjson::ondemand::array array;
  const auto code = value.get_array().get(array);
  if (code == simdjson::INCORRECT_TYPE) {
    skip(value);
    return false;
  }
  detail::check(code);
  for (auto element : array) {
    Value v;
    detail::check(std::move(element).get(v));
    visit(v);
  }
  return true;
}

}  // namespace foundation::json
