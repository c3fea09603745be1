#include "platform/foundation/json_on_demand.hpp"

#include <cmath>
#include <algorithm>
#include <charconv>
#include <memory>
#include <span>
#include <vector>

#include <fmt/format.h>

namespace foundation::json {

using simdjson::ondemand::json_type;

namespace detail {
namespace {

thread_local simdjson::ondemand::parser tParser;

/// Bytes with the parser's look-ahead room after them, never zero-filled as a whole.
/// Kept like the parser: a new buffer per text would be faulted in afresh every time.
struct PaddedBuffer {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;

  /// Room for `bytes` plus padding; what it held is lost when it grows.
  char* reserve(std::size_t bytes) {
    const std::size_t wanted = bytes + simdjson::SIMDJSON_PADDING;
    if (wanted > capacity) {
      // Grow by half again, so a file growing slowly does not reallocate every time.
      const std::size_t grown = std::max(wanted, capacity + capacity / 2);
      data.reset(new char[grown]);
      capacity = grown;
    }
    return data.get();
  }
  /// Marks the first `bytes` as the text; the padding after them is zeroed.
  std::string_view settle(std::size_t bytes) {
    size = bytes;
    std::fill_n(data.get() + bytes, simdjson::SIMDJSON_PADDING, '\0');
    return {data.get(), bytes};
  }
  bool holds(std::string_view bytes) const {
    return data && bytes.data() == data.get() && bytes.size() == size;
  }
};
thread_local PaddedBuffer tBuffer;

/// Room kept for documents whatever their size: a steady snapshot is never faulted in again.
constexpr std::size_t kAlwaysKept = std::size_t{8} << 20;

/// Whether room of `capacity` was needed by a much larger earlier document than `bytes`:
/// a host whose snapshot shrank gives that memory back; steady sizes keep theirs.
bool oversized(std::size_t capacity, std::size_t bytes) { return capacity > kAlwaysKept && capacity / 4 > bytes; }

void fitParserTo(std::size_t bytes) {
  if (oversized(tParser.capacity(), bytes)) tParser = simdjson::ondemand::parser{};
}

}  // namespace

simdjson::ondemand::parser& threadParser() { return tParser; }

namespace {
thread_local simdjson::ondemand::parser tSmallTextParser;
}  // namespace

simdjson::ondemand::parser& smallTextParser() { return tSmallTextParser; }

void fitSmallTextParser() {
  if (tSmallTextParser.capacity() > kAlwaysKept) tSmallTextParser = simdjson::ondemand::parser{};
}

simdjson::padded_string_view padded(std::string_view bytes) {
  if (!tBuffer.holds(bytes)) {
    if (oversized(tBuffer.capacity, bytes.size())) tBuffer = PaddedBuffer{};
    fitParserTo(bytes.size());
    std::copy(bytes.begin(), bytes.end(), tBuffer.reserve(bytes.size()));
    tBuffer.settle(bytes.size());
  }
  return simdjson::padded_string_view(tBuffer.data.get(), bytes.size(), tBuffer.capacity);
}

DecodingError notJSON(std::string_view bytes, simdjson::error_code code, const char* location) {
  std::string where;
  if (location != nullptr && location >= bytes.data() && location <= bytes.data() + bytes.size()) {
    const std::string_view before = bytes.substr(0, static_cast<std::size_t>(location - bytes.data()));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    where = fmt::format("line {}, column {}: ", line, column);
    // A word that only starts like true, false or null is taken for one and then refused
    // as of the wrong type; it is a broken word.
    if (code == simdjson::INCORRECT_TYPE && before.size() < bytes.size()) {
      switch (bytes[before.size()]) {
        case 't': code = simdjson::T_ATOM_ERROR; break;
        case 'f': code = simdjson::F_ATOM_ERROR; break;
        case 'n': code = simdjson::N_ATOM_ERROR; break;
        default: code = simdjson::TAPE_ERROR; break;
      }
    }
  }
  return DecodingError{DecodingError::Kind::dataCorrupted, {},
                       fmt::format("The given data was not valid JSON. ({}{})", where, simdjson::error_message(code))};
}

namespace {

/// Checks the top-level value of `document`, which is no container, and names its form.
std::string_view passScalar(simdjson::ondemand::document& document, json_type type) {
  switch (type) {
    case json_type::string: {
      std::string_view text;
      check(document.get_string().get(text));
      return "a string";
    }
    case json_type::number: {
      double number;
      check(document.get_double().get(number));
      return "a number";
    }
    case json_type::boolean: {
      bool flag;
      check(document.get_bool().get(flag));
      return "a boolean";
    }
    case json_type::null: {
      bool isNull = false;
      check(document.is_null().get(isNull));
      if (!isNull) throw NotJSON{simdjson::N_ATOM_ERROR};
      return "null";
    }
    default:
      throw NotJSON{simdjson::TAPE_ERROR};
  }
}

/// Checks the top-level value of `document` and names its form.
std::string_view passTopLevel(simdjson::ondemand::document& document) {
  json_type type;
  check(document.type().get(type));
  if (type != json_type::array && type != json_type::object) return passScalar(document, type);
  Value value;
  check(document.get_value().get(value));
  skip(value);
  return type == json_type::array ? "an array" : "a dictionary";
}

DecodingError typeMismatch(std::string_view expected, std::string_view found) {
  return DecodingError{DecodingError::Kind::typeMismatch, {},
                       fmt::format("Expected to decode {} but found {} instead.", expected, found)};
}

}  // namespace

DecodingError topLevelNotAnObject(simdjson::ondemand::document& document) {
  return typeMismatch("Dictionary<String, Any>", passTopLevel(document));
}

DecodingError topLevelNotAnArray(simdjson::ondemand::document& document) {
  return typeMismatch("Array", passTopLevel(document));
}

}  // namespace detail

Result<std::string_view, FileError> readFileForParsing(const std::filesystem::path& path, FileIdentity& identity,
                                                       std::uint64_t limit) {
  detail::PaddedBuffer& buffer = detail::tBuffer;
  std::size_t size = 0;
  const auto read = readFileInto(path, identity, limit, [&](std::size_t atLeast) {
    // Keeps what was read so far: the file grew while it was read.
    if (atLeast + simdjson::SIMDJSON_PADDING > buffer.capacity) {
      detail::PaddedBuffer grown;
      grown.reserve(atLeast);
      if (size > 0) std::copy_n(buffer.data.get(), size, grown.data.get());
      buffer = std::move(grown);
    }
    return std::span<char>(buffer.data.get(), buffer.capacity - simdjson::SIMDJSON_PADDING);
  }, size);
  buffer.size = 0;  // whatever it held is gone
  if (read.failed()) return read.error();
  if (detail::oversized(buffer.capacity, size)) {
    detail::PaddedBuffer fitted;
    fitted.reserve(size);
    std::copy_n(buffer.data.get(), size, fitted.data.get());
    buffer = std::move(fitted);
  }
  detail::fitParserTo(size);
  return buffer.settle(size);
}

std::size_t threadBufferBytes() { return detail::tParser.capacity() + detail::tBuffer.capacity; }

void releaseThreadBuffers() {
  detail::tParser = simdjson::ondemand::parser{};
  detail::tBuffer = detail::PaddedBuffer{};
}

namespace {

/// A number as JSON writes it, without white space around it.
bool isNumberText(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

void readNumberAsDouble(Value& value, double& number) {
  const auto code = value.get_double().get(number);
  if (code == simdjson::SUCCESS) return;
  // The parser refuses exponents of twenty digits or more, which JSON allows
  // ("1e00000000000000000001" is 10). Such a number is read here and left for the
  // walk to pass over.
  std::string_view raw = value.raw_json_token();
  raw = raw.substr(0, raw.find_last_not_of(" \t\n\r") + 1);
  if (!isNumberText(raw)) throw NotJSON{code};
  const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), number);
  if (error == std::errc::result_out_of_range && raw.find_first_of("-", 1) != std::string_view::npos) {
    number = raw.front() == '-' ? -0.0 : 0.0;  // too small: zero, as a full parse reads it
  } else if (error != std::errc{} || !std::isfinite(number)) {
    throw NotJSON{code};
  }
}

// Checking nests by calling itself: the depth is bounded, so no text can exhaust the stack.
thread_local int tNesting = 0;

struct NestingGuard {
  NestingGuard() {
    if (tNesting >= kMaxDepth) throw NotJSON{simdjson::DEPTH_ERROR};
    ++tNesting;
  }
  ~NestingGuard() { --tNesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

void skip(Value& value) {
  switch (typeOf(value)) {
    case json_type::object: {
      const NestingGuard guard;
      forEachField(value, [](std::string_view, Value& member) { skip(member); });
      break;
    }
    case json_type::array: {
      const NestingGuard guard;
      forEachElement(value, [](Value& element) { skip(element); });
      break;
    }
    case json_type::string: {
      std::string_view text;
      detail::check(value.get_string().get(text));
      break;
    }
    case json_type::number: {
      double number = 0;
      readNumberAsDouble(value, number);
      break;
    }
    case json_type::boolean: {
      bool flag;
      detail::check(value.get_bool().get(flag));
      break;
    }
    case json_type::null:
      if (!takeNull(value)) throw NotJSON{simdjson::N_ATOM_ERROR};
      break;
  }
}

namespace detail {

void throwNotJSON(simdjson::error_code code) { throw NotJSON{code}; }

bool takeNullChecked(Value& value) {
  bool isNull = false;
  check(value.is_null().get(isNull));
  if (!isNull) throw NotJSON{simdjson::N_ATOM_ERROR};
  return true;
}

bool readEscapedView(Value& value, std::string_view& text) {
  check(value.get_string().get(text));
  return true;
}

bool readWholeSlowly(Value& value, std::int64_t& number) {
  if (typeOf(value) != json_type::number) {
    skip(value);
    return false;
  }
  // Written with fraction or exponent, or too large: whole and in range counts.
  double d;
  readNumberAsDouble(value, d);
  // 2^63 is exact as a double; every whole double below it fits.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::trunc(d) == d && d >= -kLimit && d < kLimit) {
    number = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

bool readDoubleSlowly(Value& value, double& number) {
  if (typeOf(value) != json_type::number) {
    skip(value);
    return false;
  }
  // Either zero, read already, or a number the parser refused (see readNumberAsDouble).
  readNumberAsDouble(value, number);
  // "-0" is the whole number zero, not the negative zero "-0.0" stands for.
  if (number == 0 && value.raw_json_token().find_first_of(".eE") == std::string_view::npos) number = 0.0;
  return true;
}

bool readBoolSlowly(Value& value, bool& flag) {
  if (typeOf(value) != json_type::boolean) {
    skip(value);
    return false;
  }
  check(value.get_bool().get(flag));
  return true;
}

}  // namespace detail

}  // namespace foundation::json
