/*
 * Decodes strings, 64-bit integers, doubles and booleans from a parsed JSONDocument and reports
 * failures as DecodingError values with a kind, the path of keys and indices to the offending
 * value, and a readable message. A DecodingValue names one node and links back to its parent, so
 * an error raised deep inside rebuilds its path by walking those links. KeyedDecodingContainer
 * records a type mismatch when its value is not an object. JSONDecoder::parse feeds the text
 * through readJSON into a document builder.
 */
#include "platform/foundation/json_decoding.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace foundation {
namespace {

// All three numeric node types read as "a number"; the last return is reached only for a value
// outside the enumeration.
std::string_view foundInstead(JSONDocument::Type type) {
  using Type = JSONDocument::Type;
  switch (type) {
    case Type::null: return "null";
    case Type::object: return "a dictionary";
    case Type::array: return "an array";
    case Type::string: return "a string";
    case Type::boolean: return "a boolean";
    case Type::integer:
    case Type::unsignedInteger:
    case Type::floating: return "a number";
  }
  return "an unknown value";
}

// The coding path is empty: the text failed before any value existed.
DecodingError notJSON(const std::string& readerMessage) {
  return DecodingError{DecodingError::Kind::dataCorrupted, {},
                       fmt::format("The given data was not valid JSON. ({})", readerMessage)};
}

std::string_view kindName(DecodingError::Kind kind) {
  switch (kind) {
    case DecodingError::Kind::typeMismatch: return "typeMismatch";
    case DecodingError::Kind::valueNotFound: return "valueNotFound";
    case DecodingError::Kind::keyNotFound: return "keyNotFound";
    case DecodingError::Kind::dataCorrupted: return "dataCorrupted";
  }
  return "unknown";
}

}  // namespace

// Integer keys print their number, others their text: keys items, index 2, name give
// "items.2.name".
std::string dottedPath(const CodingPath& path) {
  std::string text;
  for (const CodingKey& key : path) {
    if (!text.empty()) text += '.';
    text += key.intValue ? std::to_string(*key.intValue) : key.stringValue;
  }
  return text;
}

std::string DecodingError::description() const {
  return fmt::format("{}(codingPath: \"{}\", debugDescription: \"{}\")", kindName(kind),
                     dottedPath(codingPath), debugDescription);
}

// ---- DecodingValue ----

CodingPath DecodingValue::codingPath() const {
  std::vector<const DecodingValue*> chain;
  // The root has no parent and adds no key; the chain is gathered innermost first and then
  // reversed, so the path reads from the root down.
  for (const DecodingValue* v = this; v->parent_ != nullptr; v = v->parent_) chain.push_back(v);
  CodingPath path;
  path.reserve(chain.size());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DecodingValue& v = **it;
    // A non-negative index marks an array element; members carry -1 and contribute their key
    // instead.
    if (v.index_ >= 0) {
      path.push_back(CodingKey{"Index " + std::to_string(v.index_), static_cast<int>(v.index_)});
    } else {
      path.push_back(CodingKey{std::string(v.key_), std::nullopt});
    }
  }
  return path;
}

std::optional<DecodingValue> DecodingValue::member(std::string_view key,
                                                   JSONDocument::Index from) const {
  const auto found = document_->member(node_, key, from);
  if (!found) return std::nullopt;
  // The document's own key text lives as long as the document; the caller's may not.
  return DecodingValue(*document_, *found, this, document_->key(*found), -1);
}

DecodingError DecodingValue::typeMismatch(std::string_view expectedType) const {
  return DecodingError{DecodingError::Kind::typeMismatch, codingPath(),
                       fmt::format("Expected to decode {} but found {} instead.", expectedType,
                                   foundInstead(type()))};
}

DecodingError DecodingValue::valueNotFound(std::string_view expectedType) const {
  return DecodingError{DecodingError::Kind::valueNotFound, codingPath(),
                       fmt::format("Expected {} value but found null instead.", expectedType)};
}

DecodingError DecodingValue::dataCorrupted(std::string debugDescription) const {
  return DecodingError{DecodingError::Kind::dataCorrupted, codingPath(),
                       std::move(debugDescription)};
}

// ---- KeyedDecodingContainer ----

KeyedDecodingContainer::KeyedDecodingContainer(const DecodingValue& value)
    : value_(value), cursor_(JSONDocument::first(value.node())) {
  // A value that is not an object does not fail construction; the mismatch, with its path, is kept
  // in error_.
  if (!value_.isObject()) error_ = value_.typeMismatch("Dictionary<String, Any>");
}

// The path is the dictionary's own and does not include the missing key.
DecodingError KeyedDecodingContainer::keyNotFound(std::string_view key) const {
  return DecodingError{DecodingError::Kind::keyNotFound, value_.codingPath(),
                       fmt::format("No value associated with key \"{}\".", key)};
}

// ---- JSONDecoder ----

Decoded<JSONDocument> JSONDecoder::parse(std::string_view bytes) {
  JSONDocument::Builder builder;
  // A reader error comes back as dataCorrupted with an empty path; only a complete read yields the
  // built document.
  if (auto error = read(bytes, builder)) return *std::move(error);
  return std::move(builder).take();
}

std::optional<DecodingError> JSONDecoder::read(std::string_view bytes, JSONEvents& events) {
  if (auto message = readJSON(bytes, events)) return notJSON(*message);
  return std::nullopt;
}

// ---- Value forms ----

namespace {

using Type = JSONDocument::Type;

DecodingError numberDoesNotFit(const DecodingValue& value, std::string_view typeName) {
  // The number's own text from the document is quoted, so an out-of-range value shows as it was
  // written.
  return value.dataCorrupted(fmt::format("Parsed JSON number <{}> does not fit in {}.",
                                         value.document().numberText(value.node()), typeName));
}

}  // namespace

Decoded<std::string> JSONDecodable<std::string>::decode(const DecodingValue& value) {
  if (value.type() != Type::string) return value.typeMismatch(kName);
  return std::string(value.document().string(value.node()));
}

Decoded<std::int64_t> JSONDecodable<std::int64_t>::decode(const DecodingValue& value) {
  const JSONDocument& document = value.document();
  switch (value.type()) {
    case Type::integer:
      return document.integer(value.node());
    case Type::unsignedInteger: {
      const std::uint64_t unsignedValue = document.unsignedInteger(value.node());
      // Unsigned values fit only up to 2^63 - 1; 9223372036854775808 falls through to
      // numberDoesNotFit.
      if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(unsignedValue);
      }
      break;
    }
    case Type::floating: {
      const double d = document.floating(value.node());
      // 2^63 is exact as a double; every whole double below it fits.
      constexpr double kLimit = 9223372036854775808.0;
      // Only whole finite doubles in [-2^63, 2^63) convert: 3.0 gives 3, while 3.5 and 1e19 fall
      // through to numberDoesNotFit.
      if (std::isfinite(d) && std::trunc(d) == d && d >= -kLimit && d < kLimit) {
        return static_cast<std::int64_t>(d);
      }
      break;
    }
    default:
      // Strings, booleans, null, arrays and objects are a type mismatch, not a range error.
      return value.typeMismatch(kName);
  }
  return numberDoesNotFit(value, kName);
}

Decoded<double> JSONDecodable<double>::decode(const DecodingValue& value) {
  const JSONDocument& document = value.document();
  double d = 0;
  switch (value.type()) {
    case Type::integer: d = static_cast<double>(document.integer(value.node())); break;
    case Type::unsignedInteger: d = static_cast<double>(document.unsignedInteger(value.node())); break;
    case Type::floating: d = document.floating(value.node()); break;
    default: return value.typeMismatch(kName);
  }
  // Only a non-finite result is refused; every finite number is accepted.
  if (!std::isfinite(d)) return numberDoesNotFit(value, kName);
  return d;
}

Decoded<bool> JSONDecodable<bool>::decode(const DecodingValue& value) {
  // Numbers such as 0 or 1 are a type mismatch, not a boolean.
  if (value.type() != Type::boolean) return value.typeMismatch(kName);
  return value.document().boolean(value.node());
}

}  // namespace foundation
